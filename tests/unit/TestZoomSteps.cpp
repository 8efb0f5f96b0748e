// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "browser/ZoomSteps.h"

#include <QTest>

#include <algorithm>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kMinInt = std::numeric_limits<int>::min();
constexpr int kMaxInt = std::numeric_limits<int>::max();

// The row table of up() or down(): from every step to its neighbour in that direction (the end
// step to itself), then the values between steps and beyond the ends.
void addStepRows(bool upwards)
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("expected");

    const auto &steps = ZoomSteps::Percents;
    for (qsizetype i = 0; i < qsizetype(steps.size()); ++i) {
        const qsizetype next =
            upwards ? std::min(i + 1, qsizetype(steps.size()) - 1) : std::max(i - 1, qsizetype(0));
        QTest::addRow("step %d", steps[i]) << steps[i] << steps[next];
    }
}

} // namespace

class TestZoomSteps : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void testStepsAreChromiums();
    void testUp_data();
    void testUp();
    void testDown_data();
    void testDown();
    void testEveryPercentGoesToTheNearestStep();
    void testClamped_data();
    void testClamped();
    void testStatusText_data();
    void testStatusText();
};

void TestZoomSteps::testStepsAreChromiums()
{
    const QList<int> steps(ZoomSteps::Percents.begin(), ZoomSteps::Percents.end());
    QCOMPARE(steps, (QList<int>{25, 33, 50, 67, 75, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300,
                                400, 500}));
    QCOMPARE(ZoomSteps::DefaultPercent, 100);
    QCOMPARE(ZoomSteps::SmallestPercent, 25);
    QCOMPARE(ZoomSteps::LargestPercent, 500);
}

void TestZoomSteps::testUp_data()
{
    addStepRows(true);
    QTest::newRow("just above a step") << 26 << 33;
    QTest::newRow("just below a step") << 32 << 33;
    QTest::newRow("a third, rounded") << 34 << 50;
    QTest::newRow("below the default") << 99 << 100;
    QTest::newRow("above the default") << 101 << 110;
    QTest::newRow("below the last") << 499 << 500;
    QTest::newRow("below the first") << 24 << 25;
    QTest::newRow("zero") << 0 << 25;
    QTest::newRow("negative") << -100 << 25;
    QTest::newRow("smallest int") << kMinInt << 25;
    QTest::newRow("past the last") << 501 << 500;
    QTest::newRow("largest int") << kMaxInt << 500;
}

void TestZoomSteps::testUp()
{
    QFETCH(int, from);
    QFETCH(int, expected);
    QCOMPARE(ZoomSteps::up(from), expected);
}

void TestZoomSteps::testDown_data()
{
    addStepRows(false);
    QTest::newRow("just above a step") << 26 << 25;
    QTest::newRow("just below a step") << 32 << 25;
    QTest::newRow("a third, rounded") << 34 << 33;
    QTest::newRow("below the default") << 99 << 90;
    QTest::newRow("above the default") << 101 << 100;
    QTest::newRow("below the last") << 499 << 400;
    QTest::newRow("below the first") << 24 << 25;
    QTest::newRow("zero") << 0 << 25;
    QTest::newRow("smallest int") << kMinInt << 25;
    QTest::newRow("past the last") << 501 << 500;
    QTest::newRow("far past the last") << 10000 << 500;
    QTest::newRow("largest int") << kMaxInt << 500;
}

void TestZoomSteps::testDown()
{
    QFETCH(int, from);
    QFETCH(int, expected);
    QCOMPARE(ZoomSteps::down(from), expected);
}

void TestZoomSteps::testEveryPercentGoesToTheNearestStep()
{
    const auto &steps = ZoomSteps::Percents;
    const auto isStep = [&](int percent) {
        return std::find(steps.begin(), steps.end(), percent) != steps.end();
    };
    const auto stepsBetween = [&](int low, int high) {
        return std::count_if(steps.begin(), steps.end(),
                             [&](int step) { return low < step && step < high; });
    };
    for (int percent = -5; percent <= 600; ++percent) {
        const int up = ZoomSteps::up(percent);
        const int down = ZoomSteps::down(percent);
        QVERIFY2(isStep(up) && isStep(down), qPrintable(QString::number(percent)));
        if (percent < ZoomSteps::LargestPercent) {
            QVERIFY2(up > percent && stepsBetween(percent, up) == 0,
                     qPrintable(QString::number(percent)));
        } else {
            QCOMPARE(up, ZoomSteps::LargestPercent);
        }
        if (percent > ZoomSteps::SmallestPercent) {
            QVERIFY2(down < percent && stepsBetween(down, percent) == 0,
                     qPrintable(QString::number(percent)));
        } else {
            QCOMPARE(down, ZoomSteps::SmallestPercent);
        }
    }
}

void TestZoomSteps::testClamped_data()
{
    QTest::addColumn<double>("percent");
    QTest::addColumn<int>("expected");

    const double infinity = std::numeric_limits<double>::infinity();
    QTest::newRow("a step") << 125.0 << 125;
    QTest::newRow("between steps is kept") << 123.0 << 123;
    QTest::newRow("a third of the engine") << 100.0 / 3 << 33;
    QTest::newRow("two thirds of the engine") << 200.0 / 3 << 67;
    QTest::newRow("half up") << 124.5 << 125;
    QTest::newRow("the first") << 25.0 << 25;
    QTest::newRow("just below the first") << 24.9 << 25;
    QTest::newRow("zero") << 0.0 << 25;
    QTest::newRow("negative zero") << -0.0 << 25;
    QTest::newRow("negative") << -125.0 << 25;
    QTest::newRow("the last") << 500.0 << 500;
    QTest::newRow("just above the last") << 500.4 << 500;
    QTest::newRow("past any int") << 1e300 << 500;
    QTest::newRow("far negative") << -1e300 << 25;
    QTest::newRow("infinity") << infinity << 500;
    QTest::newRow("negative infinity") << -infinity << 25;
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << 100;
}

void TestZoomSteps::testClamped()
{
    QFETCH(double, percent);
    QFETCH(int, expected);
    QCOMPARE(ZoomSteps::clamped(percent), expected);
}

void TestZoomSteps::testStatusText_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<QString>("text");

    QTest::newRow("default says nothing") << 100 << QString();
    QTest::newRow("larger") << 125 << u"Масштаб 125\u00A0%"_s;
    QTest::newRow("smaller") << 90 << u"Масштаб 90\u00A0%"_s;
    QTest::newRow("the first") << 25 << u"Масштаб 25\u00A0%"_s;
    QTest::newRow("the last") << 500 << u"Масштаб 500\u00A0%"_s;
    QTest::newRow("between steps") << 99 << u"Масштаб 99\u00A0%"_s;
}

void TestZoomSteps::testStatusText()
{
    QFETCH(int, percent);
    QFETCH(QString, text);
    QCOMPARE(ZoomSteps::statusText(percent), text);
}

QTEST_APPLESS_MAIN(TestZoomSteps)
#include "TestZoomSteps.moc"
