// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "extrawindows/BrowsingHistory.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestBrowsingHistory : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void testVisits_data();
    void testVisits();
};

void TestBrowsingHistory::testVisits_data()
{
    // Each step visits an address; "back" and "forward" visit what the history offers, as the
    // window's buttons do.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("canGoBack");
    QTest::addColumn<bool>("canGoForward");

    QTest::newRow("nothing yet") << QStringList() << QStringList() << -1 << false << false;
    QTest::newRow("one page") << QStringList{u"A"_s} << QStringList{u"A"_s} << 0 << false << false;
    QTest::newRow("three pages") << QStringList{u"A"_s, u"B"_s, u"C"_s}
                                 << QStringList{u"A"_s, u"B"_s, u"C"_s} << 2 << true << false;
    QTest::newRow("back twice, then a new page drops the rest")
        << QStringList{u"A"_s, u"B"_s, u"C"_s, u"back"_s, u"back"_s, u"D"_s}
        << QStringList{u"A"_s, u"D"_s} << 1 << true << false;
    QTest::newRow("back once, then a new page")
        << QStringList{u"A"_s, u"B"_s, u"C"_s, u"back"_s, u"D"_s}
        << QStringList{u"A"_s, u"B"_s, u"D"_s} << 2 << true << false;
    QTest::newRow("back then forward")
        << QStringList{u"A"_s, u"B"_s, u"C"_s, u"back"_s, u"back"_s, u"forward"_s}
        << QStringList{u"A"_s, u"B"_s, u"C"_s} << 1 << true << true;
    QTest::newRow("a known address moves the position and appends nothing")
        << QStringList{u"A"_s, u"B"_s, u"C"_s, u"A"_s} << QStringList{u"A"_s, u"B"_s, u"C"_s} << 0
        << false << true;
    QTest::newRow("letter case does not make another address")
        << QStringList{u"http://x/Inf.pl?login=Bob"_s, u"B"_s, u"HTTP://X/inf.pl?LOGIN=bob"_s}
        << QStringList{u"http://x/Inf.pl?login=Bob"_s, u"B"_s} << 0 << false << true;
}

void TestBrowsingHistory::testVisits()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, entries);
    QFETCH(int, index);
    QFETCH(bool, canGoBack);
    QFETCH(bool, canGoForward);

    BrowsingHistory history;
    for (const QString &step : steps) {
        if (step == u"back"_s)
            history.visit(history.backAddress());
        else if (step == u"forward"_s)
            history.visit(history.forwardAddress());
        else
            history.visit(step);
    }
    QCOMPARE(history.entries(), entries);
    QCOMPARE(history.historyIndex(), index);
    QCOMPARE(history.canGoBack(), canGoBack);
    QCOMPARE(history.canGoForward(), canGoForward);
    if (canGoBack)
        QCOMPARE(history.backAddress(), entries.at(index - 1));
    if (canGoForward)
        QCOMPARE(history.forwardAddress(), entries.at(index + 1));
}

QTEST_GUILESS_MAIN(TestBrowsingHistory)
#include "TestBrowsingHistory.moc"
