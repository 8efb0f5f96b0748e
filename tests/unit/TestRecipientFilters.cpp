// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chat/RecipientFilters.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

OnlineEntry player(const QString &alignment, int level, bool injured)
{
    return OnlineEntry{u"Ann"_s, quint8(level), injured, alignment};
}

// The checked boxes by name, e.g. "grey light".
PrivateFilterSettings privateSettings(const QString &boxes, int minLevel, int maxLevel,
                                      bool injuredOnly)
{
    const QStringList checked = boxes.split(u' ', Qt::SkipEmptyParts);
    PrivateFilterSettings s;
    s.grey = checked.contains(u"grey"_s);
    s.dark = checked.contains(u"dark"_s);
    s.tarmans = checked.contains(u"tarmans"_s);
    s.neutral = checked.contains(u"neutral"_s);
    s.light = checked.contains(u"light"_s);
    s.chaos = checked.contains(u"chaos"_s);
    s.minLevel = minLevel;
    s.maxLevel = maxLevel;
    s.injuredOnly = injuredOnly;
    return s;
}

AutodocFilter autodocSettings(const QString &boxes, int minLevel, int maxLevel)
{
    const QStringList checked = boxes.split(u' ', Qt::SkipEmptyParts);
    AutodocFilter s;
    s.grey = checked.contains(u"grey"_s);
    s.dark = checked.contains(u"dark"_s);
    s.neutral = checked.contains(u"neutral"_s);
    s.light = checked.contains(u"light"_s);
    s.minLevel = minLevel;
    s.maxLevel = maxLevel;
    return s;
}

const QString kAllPrivate = u"grey dark tarmans neutral light chaos"_s;
const QString kAllAutodoc = u"grey dark neutral light"_s;

} // namespace

class TestRecipientFilters : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void testPrivateFilter_data();
    void testPrivateFilter();
    void testAutodocFilter_data();
    void testAutodocFilter();
};

void TestRecipientFilters::testPrivateFilter_data()
{
    QTest::addColumn<QString>("boxes");
    QTest::addColumn<int>("minLevel");
    QTest::addColumn<int>("maxLevel");
    QTest::addColumn<bool>("injuredOnly");
    QTest::addColumn<QString>("alignment");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("injured");
    QTest::addColumn<bool>("passes");

    // Alignments, each box against what it must and must not take.
    QTest::newRow("grey 0") << u"grey"_s << 0 << 10 << false << u"0"_s << 5 << false << true;
    QTest::newRow("grey not 0.5") << u"grey"_s << 0 << 10 << false << u"0.5"_s << 5 << false
                                  << false;
    QTest::newRow("dark 3") << u"dark"_s << 0 << 10 << false << u"3"_s << 5 << false << true;
    QTest::newRow("dark not 3.01")
        << u"dark"_s << 0 << 10 << false << u"3.01"_s << 5 << false << false;
    QTest::newRow("tarmans 3.01") << u"tarmans"_s << 0 << 10 << false << u"3.01"_s << 5 << false
                                  << true;
    QTest::newRow("tarmans 3. anywhere")
        << u"tarmans"_s << 0 << 10 << false << u"13.5"_s << 5 << false << true;
    QTest::newRow("tarmans not 3")
        << u"tarmans"_s << 0 << 10 << false << u"3"_s << 5 << false << false;
    QTest::newRow("neutral 7") << u"neutral"_s << 0 << 10 << false << u"7"_s << 5 << false << true;
    QTest::newRow("neutral not 77")
        << u"neutral"_s << 0 << 10 << false << u"77"_s << 5 << false << false;
    QTest::newRow("light 1") << u"light"_s << 0 << 10 << false << u"1"_s << 5 << false << true;
    QTest::newRow("light 1.75") << u"light"_s << 0 << 10 << false << u"1.75"_s << 5 << false
                                << true;
    QTest::newRow("light not 21") << u"light"_s << 0 << 10 << false << u"21"_s << 5 << false
                                  << false;
    QTest::newRow("chaos 2") << u"chaos"_s << 0 << 10 << false << u"2"_s << 5 << false << true;
    QTest::newRow("chaos not 2.1")
        << u"chaos"_s << 0 << 10 << false << u"2.1"_s << 5 << false << false;
    QTest::newRow("one of two boxes")
        << u"grey light"_s << 0 << 10 << false << u"1"_s << 5 << false << true;
    QTest::newRow("no box checked")
        << QString() << 0 << 10 << false << u"0"_s << 5 << false << false;
    QTest::newRow("empty alignment, every box")
        << kAllPrivate << 0 << 10 << false << QString() << 5 << false << false;

    // Level bounds, both included.
    QTest::newRow("at max") << kAllPrivate << 0 << 10 << false << u"0"_s << 10 << false << true;
    QTest::newRow("above max") << kAllPrivate << 0 << 10 << false << u"0"_s << 11 << false << false;
    QTest::newRow("min5 max5, 5") << kAllPrivate << 5 << 5 << false << u"0"_s << 5 << false << true;
    QTest::newRow("min5 max5, 4") << kAllPrivate << 5 << 5 << false << u"0"_s << 4 << false
                                  << false;
    QTest::newRow("min5 max5, 6") << kAllPrivate << 5 << 5 << false << u"0"_s << 6 << false
                                  << false;
    QTest::newRow("inverted, at min")
        << kAllPrivate << 6 << 5 << false << u"0"_s << 6 << false << false;
    QTest::newRow("inverted, at max")
        << kAllPrivate << 6 << 5 << false << u"0"_s << 5 << false << false;
    QTest::newRow("level 255, max 255")
        << kAllPrivate << 0 << 255 << false << u"0"_s << 255 << false << true;

    // Injured only.
    QTest::newRow("injured only, injured")
        << kAllPrivate << 0 << 10 << true << u"0"_s << 5 << true << true;
    QTest::newRow("injured only, healthy")
        << kAllPrivate << 0 << 10 << true << u"0"_s << 5 << false << false;
}

void TestRecipientFilters::testPrivateFilter()
{
    QFETCH(QString, boxes);
    QFETCH(int, minLevel);
    QFETCH(int, maxLevel);
    QFETCH(bool, injuredOnly);
    QFETCH(QString, alignment);
    QFETCH(int, level);
    QFETCH(bool, injured);
    QFETCH(bool, passes);
    QCOMPARE(privateFilter(player(alignment, level, injured),
                           privateSettings(boxes, minLevel, maxLevel, injuredOnly)),
             passes);
}

void TestRecipientFilters::testAutodocFilter_data()
{
    QTest::addColumn<QString>("boxes");
    QTest::addColumn<int>("minLevel");
    QTest::addColumn<int>("maxLevel");
    QTest::addColumn<QString>("alignment");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("injured");
    QTest::addColumn<bool>("passes");

    QTest::newRow("grey 0") << u"grey"_s << 0 << 10 << u"0"_s << 5 << true << true;
    QTest::newRow("grey not 0.5") << u"grey"_s << 0 << 10 << u"0.5"_s << 5 << true << false;
    QTest::newRow("dark 3") << u"dark"_s << 0 << 10 << u"3"_s << 5 << true << true;
    // Unlike the private filter, dark goes by the first character.
    QTest::newRow("dark takes 3.01") << u"dark"_s << 0 << 10 << u"3.01"_s << 5 << true << true;
    QTest::newRow("dark not 13.5") << u"dark"_s << 0 << 10 << u"13.5"_s << 5 << true << false;
    QTest::newRow("neutral 7") << u"neutral"_s << 0 << 10 << u"7"_s << 5 << true << true;
    QTest::newRow("neutral not 7.1") << u"neutral"_s << 0 << 10 << u"7.1"_s << 5 << true << false;
    QTest::newRow("light 1.75") << u"light"_s << 0 << 10 << u"1.75"_s << 5 << true << true;
    QTest::newRow("light not 21") << u"light"_s << 0 << 10 << u"21"_s << 5 << true << false;
    QTest::newRow("chaos has no box") << kAllAutodoc << 0 << 10 << u"2"_s << 5 << true << false;
    QTest::newRow("no box checked") << QString() << 0 << 10 << u"0"_s << 5 << true << false;
    QTest::newRow("empty alignment, every box")
        << kAllAutodoc << 0 << 10 << QString() << 5 << true << false;
    QTest::newRow("healthy") << kAllAutodoc << 0 << 10 << u"0"_s << 5 << false << false;

    QTest::newRow("default bounds take level 0 only")
        << kAllAutodoc << 0 << 0 << u"0"_s << 0 << true << true;
    QTest::newRow("default bounds, level 1")
        << kAllAutodoc << 0 << 0 << u"0"_s << 1 << true << false;
    QTest::newRow("min5 max5, 5") << kAllAutodoc << 5 << 5 << u"0"_s << 5 << true << true;
    QTest::newRow("min5 max5, 4") << kAllAutodoc << 5 << 5 << u"0"_s << 4 << true << false;
    QTest::newRow("min5 max5, 6") << kAllAutodoc << 5 << 5 << u"0"_s << 6 << true << false;
    QTest::newRow("inverted, at min") << kAllAutodoc << 6 << 5 << u"0"_s << 6 << true << false;
    QTest::newRow("inverted, at max") << kAllAutodoc << 6 << 5 << u"0"_s << 5 << true << false;
}

void TestRecipientFilters::testAutodocFilter()
{
    QFETCH(QString, boxes);
    QFETCH(int, minLevel);
    QFETCH(int, maxLevel);
    QFETCH(QString, alignment);
    QFETCH(int, level);
    QFETCH(bool, injured);
    QFETCH(bool, passes);
    QCOMPARE(autodocFilter(player(alignment, level, injured),
                           autodocSettings(boxes, minLevel, maxLevel)),
             passes);
}

QTEST_GUILESS_MAIN(TestRecipientFilters)
#include "TestRecipientFilters.moc"
