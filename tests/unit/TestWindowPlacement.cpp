// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/WindowPlacement.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kTitleBar = 20;

// Available areas, the primary first: the taskbar takes the bottom 40 pixels of a 1080p screen.
const QRect kFullHd(0, 0, 1920, 1040);
const QRect kRightScreen(1920, 0, 1280, 1024);
const QRect kShortRightScreen(1920, 0, 1280, 700);
const QRect kLeftScreen(-1280, 0, 1280, 1024);
const QRect kLaptop(0, 0, 1366, 728);

QByteArray file(int x, int y, int width, int height, const char *maximized = "false")
{
    return "[window]\nx=" + QByteArray::number(x) + "\ny=" + QByteArray::number(y) +
           "\nwidth=" + QByteArray::number(width) + "\nheight=" + QByteArray::number(height) +
           "\nmaximized=" + maximized + "\n";
}

} // namespace

class TestWindowPlacement : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void testFileOnScreens_data();
    void testFileOnScreens();
    void testSaveAndLoad();
    void testFileThatCannotBeUsed();
};

// A file as it is found at start-up, against the screens there are now: the place the window
// opens at, or none for a file the window ignores, opening as designed.
void TestWindowPlacement::testFileOnScreens_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<QRect>("expected"); // null: opens as designed
    QTest::addColumn<bool>("maximized");

    const QList<QRect> one = {kFullHd};
    QTest::newRow("on screen") << file(229, 118, 710, 495) << one << QRect(229, 118, 710, 495)
                               << false;
    QTest::newRow("across two screens")
        << file(1500, 100, 900, 600) << QList<QRect>{kFullHd, kRightScreen}
        << QRect(1500, 100, 900, 600) << false;
    QTest::newRow("on a screen left of the primary")
        << file(-1000, 100, 710, 495) << QList<QRect>{kFullHd, kLeftScreen}
        << QRect(-1000, 100, 710, 495) << false;
    QTest::newRow("partly off the right edge")
        << file(1500, 100, 710, 495) << one << QRect(1210, 100, 710, 495) << false;
    QTest::newRow("partly under the taskbar")
        << file(100, 700, 710, 495) << one << QRect(100, 545, 710, 495) << false;
    QTest::newRow("title bar above the top")
        << file(100, 5, 710, 495) << one << QRect(100, kTitleBar, 710, 495) << false;
    // Part of it in the corner that a shorter second screen leaves uncovered.
    QTest::newRow("partly in the gap beside a shorter screen")
        << file(1700, 600, 600, 300) << QList<QRect>{kFullHd, kShortRightScreen}
        << QRect(1320, 600, 600, 300) << false;
    QTest::newRow("mostly on the second screen, partly off it")
        << file(2900, 200, 710, 495) << QList<QRect>{kFullHd, kRightScreen}
        << QRect(2490, 200, 710, 495) << false;
    QTest::newRow("wholly off: its screen unplugged")
        << file(2200, 200, 710, 495) << one << QRect(1210, 200, 710, 495) << false;
    QTest::newRow("wholly off, above and left")
        << file(-3000, -2000, 710, 495) << one << QRect(0, kTitleBar, 710, 495) << false;
    QTest::newRow("a smaller screen") << file(100, 100, 1800, 1000) << QList<QRect>{kLaptop}
                                      << QRect(0, kTitleBar, 1366, 728 - kTitleBar) << false;
    QTest::newRow("maximised") << file(229, 118, 710, 495, "true") << one
                               << QRect(229, 118, 710, 495) << true;
    QTest::newRow("maximised, its screen unplugged")
        << file(2200, 200, 710, 495, "true") << one << QRect(1210, 200, 710, 495) << true;
    QTest::newRow("no screens known")
        << file(5000, 5000, 710, 495) << QList<QRect>{} << QRect(5000, 5000, 710, 495) << false;
    QTest::newRow("Windows line ends, a key of a later version")
        << QByteArray("[window]\r\nx=10\r\ny=30\r\nwidth=700\r\nheight=500\r\nmaximized=false"
                      "\r\nscreen=2\r\n")
        << one << QRect(10, 30, 700, 500) << false;

    QTest::newRow("empty file") << QByteArray() << one << QRect() << false;
    QTest::newRow("a value missing")
        << QByteArray("[window]\nx=1\ny=30\nwidth=700\nmaximized=false\n") << one << QRect()
        << false;
    QTest::newRow("a number that is none")
        << file(1, 30, 700, 500).replace("x=1", "x=1a") << one << QRect() << false;
    QTest::newRow("a number cut by a NUL")
        << file(1, 30, 700, 500).replace("x=1", QByteArray("x=1\0 junk", 9)) << one << QRect()
        << false;
    QTest::newRow("zero width") << file(1, 30, 0, 500) << one << QRect() << false;
    QTest::newRow("beyond any screen's coordinates")
        << file(1, 30, 70000, 500) << one << QRect() << false;
    QTest::newRow("maximised neither true nor false")
        << file(1, 30, 700, 500, "yes") << one << QRect() << false;
    QTest::newRow("not text") << QByteArray("\x00\xFF\x1A garbage\n", 12) << one << QRect()
                              << false;
    QTest::newRow("cut short") << file(229, 118, 710, 495).left(30) << one << QRect() << false;
}

void TestWindowPlacement::testFileOnScreens()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<QRect>, screens);
    QFETCH(QRect, expected);
    QFETCH(bool, maximized);

    const std::optional<WindowPlacement> saved = WindowPlacement::parse(bytes);
    if (expected.isNull()) {
        QVERIFY(!saved);
        return;
    }
    QVERIFY(saved);
    const WindowPlacement placed = saved->onScreens(screens, kTitleBar);
    QCOMPARE(placed.geometry, expected);
    QCOMPARE(placed.maximized, maximized);
}

void TestWindowPlacement::testSaveAndLoad()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"window.ini"_s);
    QVERIFY(!WindowPlacement::load(path)); // no file: as designed

    const WindowPlacement placement{QRect(-40, 60, 800, 600), true};
    QVERIFY(placement.save(path).ok());
    QCOMPARE(TestFiles::readAll(path),
             QByteArray("[window]\nx=-40\ny=60\nwidth=800\nheight=600\nmaximized=true\n"));
    QCOMPARE(WindowPlacement::load(path), placement);

    // Replaced whole, never beside it.
    const WindowPlacement moved{QRect(10, 20, 300, 200), false};
    QVERIFY(moved.save(path).ok());
    QCOMPARE(WindowPlacement::load(path), moved);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{u"window.ini"_s});
}

void TestWindowPlacement::testFileThatCannotBeUsed()
{
    QTemporaryDir dir;
    // A directory where the file should be: not read, and not written over.
    const QString blocked = dir.filePath(u"window.ini"_s);
    QVERIFY(QDir().mkpath(blocked));
    QVERIFY(!WindowPlacement::load(blocked));
    const Status saved = WindowPlacement{QRect(1, 2, 3, 4), false}.save(blocked);
    QVERIFY(!saved.ok());
    QVERIFY2(saved.error().contains(QDir::toNativeSeparators(blocked)), qPrintable(saved.error()));

    // Larger than any placement: not taken for one, even with a valid one at its start.
    const QString huge = dir.filePath(u"huge.ini"_s);
    TestFiles::writeAll(huge, file(1, 30, 700, 500) + QByteArray(5000, '\n'));
    QVERIFY(!WindowPlacement::load(huge));
}

QTEST_GUILESS_MAIN(TestWindowPlacement)
#include "TestWindowPlacement.moc"
