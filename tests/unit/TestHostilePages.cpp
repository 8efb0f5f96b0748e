// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a broken or hostile game server may hand the chat features: the answer to a chat send
// cut short anywhere, nicks made to break the lines they are put in, and online lists far
// larger than the game's.
#include "autodoc/Autodoc.h"
#include "autodoc/AutodocLists.h"
#include "chat/HiddenReplyRelay.h"
#include "chat/OnlineListParser.h"
#include "chat/OnlineListReader.h"
#include "flooders/PrivateFlooder.h"
#include "gamesim/ChatLog.h"
#include "gamesim/CityPages.h"
#include "gamesim/Cp1251.h"
#include "gamesite/GameFrames.h"
#include "settings/AutodocSettings.h"
#include "settings/OptionsRecord.h"
#include "support/ChatFixture.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Texts that a server may well send back: quotes, the end of a script, escapes of a query,
// a NUL, characters windows-1251 lacks, a backslash and a line break.
void hostileTexts()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("quotes") << u"it's \"quoted\" ');alert(1);//"_s;
    QTest::newRow("end of script") << u"</script><script>top.pwned=1</script>"_s;
    QTest::newRow("query escapes") << u"100% & #1 %26 %00 +"_s;
    QTest::newRow("NUL") << u"a\0b"_s;
    QTest::newRow("outside windows-1251") << u"снег ☃ 😀 ✓"_s;
    QTest::newRow("backslash and line break") << u"a\\');\nb"_s;
    QTest::newRow("private to another") << u"private [Bob] private [Eve] hi"_s;
}

// The body of the game's answer to `text` said by Ann, and the line the answer relays.
struct Answer {
    QString body;
    QString id;
    QString html;
};

Answer answerTo(const QString &text)
{
    gamesim::ChatLog log;
    const gamesim::ChatLog::Said said = log.say(u"Ann"_s, text);
    const QString page = gamesim::CityPages::chatReply(said);
    const qsizetype start = page.indexOf(u"<body>\n"_s) + 7;
    const qsizetype end = page.lastIndexOf(u"\n</body>"_s);
    return {page.sliced(start, end - start), said.id, said.html};
}

} // namespace

class TestHostilePages : public QObject, private ChatFixture {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void testChatAnswerCutAtEveryByte_data() { hostileTexts(); }
    void testChatAnswerCutAtEveryByte();
    void testNickAddressesOnlyItself_data();
    void testNickAddressesOnlyItself();
    void testHugeOnlineList_data();
    void testHugeOnlineList();
};

void TestHostilePages::init()
{
    setUpChat();
    loadGame();
}

void TestHostilePages::cleanup()
{
    tearDownChat();
}

// Whatever part of the answer arrived, the relay only shows it: no request leaves either
// browser, slid() and am() run at most once each, a page cut before its message was closed
// shows no more than the message's own text, and one cut after it relays it whole.
void TestHostilePages::testChatAnswerCutAtEveryByte()
{
    QFETCH(QString, text);
    const Answer answer = answerTo(text);
    const QByteArray bytes = gamesim::Cp1251::encode(answer.body);
    const qsizetype closed = bytes.indexOf("');") + 3; // the end of the message's string
    QVERIFY(closed > 3);
    const QString slid = u"callFunction top slid = "_s;
    const QString am = u"callFunction frame 3 am = "_s;
    const QString url = cityUrl() + u"ch.pl?qqq=1&text=x"_s;
    HiddenReplyRelay relay(*m_gameBrowser, *m_privateChatBrowser);
    for (qsizetype cut = 0; cut <= bytes.size(); ++cut) {
        FakePage page;
        page.bodyHtml = gamesim::Cp1251::decode(bytes.first(cut));
        m_privateChatBrowser->showPage(url, page);
        m_privateChatBrowser->clearCalls();
        m_gameBrowser->clearCalls();
        Q_EMIT m_privateChatBrowser->documentComplete(url);
        m_privateChatBrowser->flush();
        m_gameBrowser->flush();
        const QString where = u"cut at byte %1"_s.arg(cut);
        QVERIFY2(m_web->requests().isEmpty(), qPrintable(where));
        QCOMPARE(m_privateChatBrowser->calls(), QStringList({u"rootHtml top"_s}));
        const QStringList calls = m_gameBrowser->calls();
        if (cut >= closed) {
            QCOMPARE(calls, QStringList({slid + answer.id, am + answer.html}));
            continue;
        }
        QVERIFY2(calls.size() <= 2, qPrintable(where + u": "_s + calls.join(u" | "_s)));
        for (const QString &call : calls)
            QVERIFY2(call.startsWith(slid) || call.startsWith(am), qPrintable(where + call));
        if (calls.size() == 2)
            QVERIFY2(calls[0].startsWith(slid) && calls[1].startsWith(am), qPrintable(where));
        const QString shown = calls.isEmpty() || !calls.last().startsWith(am)
                                  ? QString()
                                  : calls.last().sliced(am.size());
        // The escaped line, the quote closing it and what the page's end adds: never text of
        // the line unescaped, nor a markup of its own.
        const QString closing = u"</body>"_s;
        bool fromTheLine = shown.isEmpty();
        for (qsizetype k = 0; k <= closing.size() && !fromTheLine; ++k) {
            fromTheLine = shown.endsWith(closing.last(k)) &&
                          (answer.html + u')').startsWith(shown.chopped(k));
        }
        QVERIFY2(fromTheLine, qPrintable(where + u": "_s + shown));
    }
    QVERIFY(m_report->texts.isEmpty());
}

void TestHostilePages::testNickAddressesOnlyItself_data()
{
    QTest::addColumn<QString>("nick");
    // As the list's script text spells it, which is what the client reads; empty: no line can
    // name that player alone, so none is said.
    QTest::addColumn<QString>("recipient");
    QTest::newRow("plain") << u"Pax"_s << u"Pax"_s;
    QTest::newRow("query escapes") << u"a%26b&c#d+e%"_s << u"a%26b&c#d+e%"_s;
    QTest::newRow("outside windows-1251") << u"Снег☃"_s << u"Снег\\u2603"_s;
    QTest::newRow("end of script") << u"</script>"_s << u"\\x3C/script>"_s;
    QTest::newRow("a second prefix") << u"Pax] private [Ann"_s << QString();
    QTest::newRow("prefix closed early") << u"Pax] hi, Ann"_s << QString();
    QTest::newRow("empty: the line would be public") << QString() << QString();
}

// A nick from the online list goes into "private [nick] ": one that closes the bracket itself
// would address players the filter left out, or say the rest of the line to nobody in private.
void TestHostilePages::testNickAddressesOnlyItself()
{
    QFETCH(QString, nick);
    QFETCH(QString, recipient);
    // Ann is light and healthy: neither feature below may address her.
    showRoom(u"Торговый Зал"_s,
             {player(nick, 5, u"0"_s, u"травма"_s), player(u"Ann"_s, 12, u"1"_s)});

    PrivateFlooder flooder(*m_sender, *m_gameBrowser);
    PrivateFilterSettings filter;
    filter.grey = true;
    flooder.start(filter, u"куплю"_s);
    m_gameBrowser->flush();
    m_privateChatBrowser->flush();
    while (flooder.state() == PrivateFlooder::State::Running) {
        flooder.tick();
        m_gameBrowser->flush();
        m_privateChatBrowser->flush();
    }

    OptionsRecord options{};
    AutodocSettings(options).setFilter({.grey = true, .maxLevel = 10});
    AutodocLists lists;
    lists.offerPhrase = u"полечить?"_s;
    Autodoc autodoc(*m_sender, *m_gameBrowser, lists, AutodocSettings(options), {});
    autodoc.scanOnlineList();
    m_gameBrowser->flush();
    for (int tick = 0; tick < 3; ++tick) {
        autodoc.offerNext();
        m_gameBrowser->flush();
        m_privateChatBrowser->flush();
    }

    const QStringList said = saidLines();
    QCOMPARE(said.size(), recipient.isEmpty() ? 0 : 2);
    for (const QString &text : said) {
        const gamesim::ChatLine line = gamesim::ChatLog::parse(u"Me"_s, text);
        QCOMPARE(line.recipients, QStringList({recipient}));
        QVERIFY2(line.message == u"куплю"_s || line.message == u"полечить?"_s, qPrintable(text));
    }
    QVERIFY(m_report->texts.isEmpty());
}

void TestHostilePages::testHugeOnlineList_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("padding");
    QTest::addColumn<QString>("tail"); // after the crowd, before the page's end
    QTest::addColumn<QStringList>("reads");
    QTest::addColumn<QString>("last"); // the 500th nick, or the error
    const QString upTo = u"rootHtmlUpTo frame 4 501 w('"_s;
    const QString whole = u"rootHtml frame 4"_s;
    QTest::newRow("100,000 players")
        << 100000 << 0 << QString() << QStringList{upTo} << u"Толпа000499"_s;
    QTest::newRow("10 MB") << 2000 << 5000 << QString() << QStringList{upTo} << u"Толпа000499"_s;
    QTest::newRow("a short list") << 20 << 0 << QString() << QStringList{upTo} << u"Толпа000020"_s;
    // The 500th record never closes its level before the 501st: only the whole list shows
    // what that level runs into.
    QTest::newRow("500th record open")
        << 498 << 0 << u"w('Z','00000001','7','','12\nw('Y"_s << QStringList{upTo, whole}
        << u"Список чата: неверный уровень «12\nw(» в записи 500"_s;
}

// The list is read as far as the client takes players, and no further: the part of a huge
// list past its 500th record stays in the page.
void TestHostilePages::testHugeOnlineList()
{
    QFETCH(int, count);
    QFETCH(int, padding);
    QFETCH(QString, tail);
    QFETCH(QStringList, reads);
    QFETCH(QString, last);
    gamesim::World world = m_world;
    world.players = {player(u"Ann"_s, 12, u"1"_s)};
    world.crowd = {count, 1, padding};
    QString page = gamesim::CityPages::onlineList(world, 1);
    page.insert(page.lastIndexOf(u"</script>"_s),
                tail + u"\n"_s + u"w('X','00000001','2','','3',0,0,'');"_s);
    m_web->setPage(cityUrl() + u"ch.pl?online&room=1"_s, FakePage::titled(u"Онлайн"_s, page));
    m_gameBrowser->navigateFrame(GameFrames::onlineList(), u"/ch.pl?online&room=1"_s);
    m_gameBrowser->flush();
    m_gameBrowser->clearCalls();

    QObject context;
    QList<OnlineEntry> entries;
    readOnlineList(*m_gameBrowser, &context,
                   [&](const QList<OnlineEntry> &read) { entries = read; });
    m_gameBrowser->flush();
    QCOMPARE(m_gameBrowser->calls(), reads);
    const ParsedOnlineList expected =
        parseOnlineList(m_gameBrowser->document(GameFrames::onlineList())->rootInnerHtml());
    if (!expected.ok()) {
        QCOMPARE(m_report->texts, QStringList{last});
        QVERIFY(entries.isEmpty());
        return;
    }
    QCOMPARE(entries, expected.entries);
    QCOMPARE(entries.size(), qMin(count + 2, MaxOnlineEntries));
    QCOMPARE(entries[0].nick, u"Ann"_s);
    QCOMPARE(entries[1].nick, u"Толпа000001"_s);
    QCOMPARE(entries[qMin(count, MaxOnlineEntries - 1)].nick, last);
    QVERIFY(page.size() >= qsizetype(count) * (padding + 40));
}

QTEST_GUILESS_MAIN(TestHostilePages)
#include "TestHostilePages.moc"
