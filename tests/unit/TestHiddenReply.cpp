// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chat/HiddenReply.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestHiddenReply : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void testRelay_data();
    void testRelay();
};

void TestHiddenReply::testRelay_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("callSlid");
    QTest::addColumn<QString>("slidArgument");
    QTest::addColumn<bool>("callAm");
    QTest::addColumn<QString>("message");

    QTest::newRow("the game's reply")
        << u"<script>top.slid(17);\ntop.frames['chat'].am('Привет всем');</script>"_s << true
        << u"17"_s << true << u"Привет всем"_s;

    // top.slid
    QTest::newRow("slid, 9 digits relays 8")
        << u"top.slid(123456789);"_s << true << u"12345678"_s << true << QString();
    QTest::newRow("slid, 8 digits and the end")
        << u"top.slid(12345678"_s << true << u"12345678"_s << true << QString();
    QTest::newRow("slid, empty argument")
        << u"top.slid();"_s << true << QString() << true << QString();
    QTest::newRow("slid, the parenthesis is not checked")
        << u"top.slid[42)"_s << true << u"42"_s << true << QString();
    QTest::newRow("slid cut: nothing relayed, not even a whole message")
        << u".am('hi');top.slid(1234567"_s << false << QString() << false << QString();
    QTest::newRow("slid cut at its parenthesis")
        << u"top.slid("_s << false << QString() << false << QString();
    QTest::newRow("slid cut before its parenthesis")
        << u"top.slid"_s << false << QString() << false << QString();
    QTest::newRow("only the first slid")
        << u"top.slid(1);top.slid(2);"_s << true << u"1"_s << true << QString();

    // .am
    QTest::newRow("no am: am with nothing")
        << u"<html></html>"_s << false << QString() << true << QString();
    QTest::newRow("two pieces joined")
        << u"x.am('ab'+\n'cd');"_s << false << QString() << true << u"abcd"_s;
    QTest::newRow("CR before LF: no join")
        << u"x.am('ab'+\r\n'cd');"_s << false << QString() << true << u"ab+\r\ncd"_s;
    QTest::newRow("join at the very end")
        << u"x.am('ab'+\n'"_s << false << QString() << true << u"ab"_s;
    QTest::newRow("inner quote dropped")
        << u"x.am('it's');"_s << false << QString() << true << u"its"_s;
    QTest::newRow("stops at the first quote and );")
        << u"x.am('a');x.am('b');"_s << false << QString() << true << u"a"_s;
    QTest::newRow("quote and ) at the end: not the end of the message")
        << u"x.am('a')"_s << false << QString() << true << u"a)"_s;
    QTest::newRow("the opening quote is not checked")
        << u"x.am(\"hi');"_s << false << QString() << true << u"hi"_s;
    QTest::newRow("am at the end") << u"x.am("_s << false << QString() << true << QString();
    QTest::newRow("ends right after a quote: no am")
        << u"x.am('abc'"_s << false << QString() << false << QString();
    QTest::newRow("ends right after a quote: slid still relayed")
        << u"top.slid(5);x.am('abc'"_s << true << u"5"_s << false << QString();
    QTest::newRow("unterminated, no quote at the end: the whole rest")
        << u"x.am('abc def\n<b>"_s << false << QString() << true << u"abc def\n<b>"_s;
}

void TestHiddenReply::testRelay()
{
    QFETCH(QString, html);
    QFETCH(bool, callSlid);
    QFETCH(QString, slidArgument);
    QFETCH(bool, callAm);
    QFETCH(QString, message);
    const HiddenReply reply = parseHiddenReply(html);
    QCOMPARE(reply.callSlid, callSlid);
    QCOMPARE(reply.slidArgument, slidArgument);
    QCOMPARE(reply.callAm, callAm);
    QCOMPARE(reply.message, message);
}

QTEST_GUILESS_MAIN(TestHiddenReply)
#include "TestHiddenReply.moc"
