// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "extrawindows/WindowTable.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Runs `steps` on a fresh table: "+" opens a window in the lowest free number, "-N" closes number
// N,
// "<" and ">" are the scroll labels. Returns the table.
WindowTable run(const QStringList &steps)
{
    WindowTable table;
    for (const QString &step : steps) {
        if (step == u"+"_s)
            table.addEntry(table.freeNumber());
        else if (step.startsWith(u'-'))
            table.removeEntry(step.mid(1).toInt());
        else if (step == u"<"_s)
            table.scrollLeft();
        else if (step == u">"_s)
            table.scrollRight();
        else
            qFatal("unknown step");
    }
    return table;
}

QStringList opened(int count)
{
    return QStringList(count, u"+"_s);
}

using Lefts = QList<QPair<int, int>>; // number, left of its entry

} // namespace

class TestWindowTable : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void testBar_data();
    void testBar();
    void testFullTable();
    void testStripHoldsEntries();
};

void TestWindowTable::testBar_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<Lefts>("lefts"); // every number in use, lowest first
    QTest::addColumn<int>("lastEntryLeft");
    QTest::addColumn<int>("stripLeft");
    QTest::addColumn<int>("nextNumber");

    QTest::newRow("empty") << QStringList() << Lefts() << -105 << 96 << 1;
    QTest::newRow("empty bar does not scroll")
        << QStringList{u"<"_s, u">"_s} << Lefts() << -105 << 96 << 1;
    QTest::newRow("three in order")
        << opened(3) << Lefts{{1, 0}, {2, 105}, {3, 210}} << 210 << 96 << 4;
    QTest::newRow("closing the middle one closes the gap")
        << (opened(3) << u"-2"_s) << Lefts{{1, 0}, {3, 105}} << 105 << 96 << 2;
    QTest::newRow("the freed number's window goes to the right end")
        << (opened(3) << u"-2"_s << u"+"_s) << Lefts{{1, 0}, {2, 210}, {3, 105}} << 210 << 96 << 4;
    QTest::newRow("closing the last one")
        << (opened(2) << u"-2"_s << u"-1"_s) << Lefts() << -105 << 96 << 1;
    QTest::newRow("closing a free number changes nothing")
        << (opened(2) << u"-5"_s << u"-0"_s << u"-201"_s) << Lefts{{1, 0}, {2, 105}} << 105 << 96
        << 3;
    QTest::newRow("one entry does not scroll")
        << (opened(1) << u"<"_s) << Lefts{{1, 0}} << 0 << 96 << 2;
    // 96 + 105 = 201 exceeds 200 once; -9 + 105 = 96 does not.
    QTest::newRow("two entries scroll one step")
        << (opened(2) << u"<"_s << u"<"_s) << Lefts{{1, 0}, {2, 105}} << 105 << -9 << 3;
    QTest::newRow("and back") << (opened(2) << u"<"_s << u">"_s << u">"_s)
                              << Lefts{{1, 0}, {2, 105}} << 105 << 96 << 3;
    QTest::newRow("closing while scrolled scrolls back one step")
        << (opened(4) << u"<"_s << u"<"_s << u"-1"_s) << Lefts{{2, 0}, {3, 105}, {4, 210}} << 210
        << -9 << 1;
    QTest::newRow("closing unscrolled keeps the strip")
        << (opened(4) << u"-4"_s) << Lefts{{1, 0}, {2, 105}, {3, 210}} << 210 << 96 << 4;
}

void TestWindowTable::testBar()
{
    QFETCH(QStringList, steps);
    QFETCH(Lefts, lefts);
    QFETCH(int, lastEntryLeft);
    QFETCH(int, stripLeft);
    QFETCH(int, nextNumber);

    const WindowTable table = run(steps);
    Lefts actual;
    for (int number : table.numbersInUse())
        actual.append({number, table.entryLeft(number)});
    QCOMPARE(actual, lefts);
    QCOMPARE(table.lastEntryLeft(), lastEntryLeft);
    QCOMPARE(table.stripLeft(), stripLeft);
    QCOMPARE(table.freeNumber(), nextNumber);
}

void TestWindowTable::testFullTable()
{
    WindowTable table = run(opened(WindowTable::MaxWindows));
    QCOMPARE(table.freeNumber(), 0);
    QCOMPARE(table.lastEntryLeft(), 199 * 105);
    // An opener finding no number adds nothing.
    QCOMPARE(table.addEntry(table.freeNumber()), -1);
    QCOMPARE(table.lastEntryLeft(), 199 * 105);
    QCOMPARE(table.numbersInUse().size(), 200);

    table.removeEntry(150);
    QCOMPARE(table.freeNumber(), 150);
    QCOMPARE(table.addEntry(150), 199 * 105);
    QCOMPARE(table.freeNumber(), 0);
}

void TestWindowTable::testStripHoldsEntries()
{
    // The 152nd entry ends inside the strip, the 153rd shows only its first pixels.
    const WindowTable table = run(opened(153));
    const int width = 100;
    QVERIFY(table.entryLeft(152) + width <= WindowTable::StripWidth);
    QCOMPARE(WindowTable::StripWidth - table.entryLeft(153), 32);
}

QTEST_GUILESS_MAIN(TestWindowTable)
#include "TestWindowTable.moc"
