// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chat/ChatLineParser.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestChatLineParser : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void testParse_data();
    void testParse();
    void testParseOutgoing_data();
    void testParseOutgoing();
};

void TestChatLineParser::testParse_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("sender");
    QTest::addColumn<bool>("isPrivate");
    QTest::addColumn<QStringList>("recipients");
    QTest::addColumn<QString>("message");

    QTest::newRow("public") << u"Bob: привет всем"_s << u"Bob"_s << false << QStringList()
                            << u"привет всем"_s;
    QTest::newRow("public addressed with to")
        << u"Bob: to [Ann] ку"_s << u"Bob"_s << false << QStringList() << u"to [Ann] ку"_s;
    QTest::newRow("nick with a blank")
        << u"Тёмный Лорд: ну"_s << u"Тёмный Лорд"_s << false << QStringList() << u"ну"_s;
    QTest::newRow("private to the player") << u"[Bob] private [Ann] продам меч"_s << u"Bob"_s
                                           << true << QStringList{u"Ann"_s} << u"продам меч"_s;
    QTest::newRow("private to several") << u"[Ann] private [Bob] private [Кот] вместе"_s << u"Ann"_s
                                        << true << QStringList{u"Bob"_s, u"Кот"_s} << u"вместе"_s;
    QTest::newRow("private with an empty message")
        << u"[Bob] private [Ann]"_s << u"Bob"_s << true << QStringList{u"Ann"_s} << QString();
    QTest::newRow("colon in a private message") << u"[Bob] private [Ann] цена: 10"_s << u"Bob"_s
                                                << true << QStringList{u"Ann"_s} << u"цена: 10"_s;
    QTest::newRow("game line") << u"Внимание! Сервер перезапустится."_s << QString() << false
                               << QStringList() << u"Внимание! Сервер перезапустится."_s;
    QTest::newRow("bracket without private")
        << u"[Bob] машет рукой"_s << QString() << false << QStringList() << u"[Bob] машет рукой"_s;
    QTest::newRow("unclosed prefix") << u"[Bob] private [Ann"_s << QString() << false
                                     << QStringList() << u"[Bob] private [Ann"_s;
    QTest::newRow("empty nick") << u": текст"_s << QString() << false << QStringList()
                                << u": текст"_s;
    QTest::newRow("colon without a blank")
        << u"Bob:x"_s << QString() << false << QStringList() << u"Bob:x"_s;
    const QString longNick(ChatLineParser::MaxNickLength + 1, u'x');
    QTest::newRow("too long for a nick")
        << longNick + u": a"_s << QString() << false << QStringList() << longNick + u": a"_s;
    QTest::newRow("odd characters") << u"Bob: <b>\"'\\\u0001</b> 😀"_s << u"Bob"_s << false
                                    << QStringList() << u"<b>\"'\\\u0001</b> 😀"_s;
    QTest::newRow("empty") << QString() << QString() << false << QStringList() << QString();
    QTest::newRow("lone bracket") << u"["_s << QString() << false << QStringList() << u"["_s;
}

void TestChatLineParser::testParse()
{
    QFETCH(QString, line);
    const ParsedChatLine parsed = ChatLineParser::parse(line);
    QTEST(parsed.sender, "sender");
    QTEST(parsed.isPrivate, "isPrivate");
    QTEST(parsed.recipients, "recipients");
    QTEST(parsed.message, "message");
}

void TestChatLineParser::testParseOutgoing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("recipients");
    QTest::addColumn<QString>("message");

    QTest::newRow("public") << u"всем привет"_s << QStringList() << u"всем привет"_s;
    QTest::newRow("private") << u"private [Bob] лечу"_s << QStringList{u"Bob"_s} << u"лечу"_s;
    QTest::newRow("two recipients")
        << u"private [Bob] private [Cat] бой"_s << QStringList{u"Bob"_s, u"Cat"_s} << u"бой"_s;
    QTest::newRow("prefix alone") << u"private [Bob] "_s << QStringList{u"Bob"_s} << QString();
    QTest::newRow("unclosed") << u"private [Bob"_s << QStringList() << u"private [Bob"_s;
}

void TestChatLineParser::testParseOutgoing()
{
    QFETCH(QString, text);
    const ParsedChatLine parsed = ChatLineParser::parseOutgoing(text);
    QTEST(parsed.recipients, "recipients");
    QTEST(parsed.message, "message");
    QCOMPARE(parsed.isPrivate, !parsed.recipients.isEmpty());
}

QTEST_GUILESS_MAIN(TestChatLineParser)
#include "TestChatLineParser.moc"
