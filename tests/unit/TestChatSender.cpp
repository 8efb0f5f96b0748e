// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chat/ChatSender.h"
#include "chat/HiddenReplyRelay.h"
#include "gamesite/GameFrames.h"
#include "support/ChatFixture.h"

#include <QTest>

#include <utility>

using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(ChatRoute)

// The one way out for every chat line, its three routes, and the relay of the hidden browser's
// replies into the main window.
class TestChatSender : public QObject, private ChatFixture {
    Q_OBJECT
private Q_SLOTS:
    void init() { setUpChat(); }
    void cleanup() { tearDownChat(); }
    void testRoutes_data();
    void testRoutes();
    void testTextArrivesAsGiven_data();
    void testTextArrivesAsGiven();
    void testFormValuesReadAtEverySend();
    void testFailedSendIsSilent_data();
    void testFailedSendIsSilent();
    void testEmptyCityServer();
    void testLinesGoOneAtATime_data();
    void testLinesGoOneAtATime();
    void testUnansweredLineHoldsTheNextForAWhile();
    void testDropPending();
    void testRelay_data();
    void testRelay();
    void testRelayFailureIsReported();

private:
    // Sends and runs the browsers until nothing waits; the sender's verdict.
    std::optional<bool> send(const QString &text, ChatRoute route);
    void showReply(const QString &script);
};

std::optional<bool> TestChatSender::send(const QString &text, ChatRoute route)
{
    std::optional<bool> handedOver;
    m_sender->sendChatLine(text, route, [&](bool ok) { handedOver = ok; });
    m_gameBrowser->flush();
    m_privateChatBrowser->flush();
    return handedOver;
}

void TestChatSender::testRoutes_data()
{
    QTest::addColumn<ChatRoute>("route");
    QTest::addColumn<QString>("call");     // the delivering call in the main browser's log
    QTest::addColumn<bool>("throughPriv"); // loaded by the hidden browser instead
    QTest::newRow("chat frame") << ChatRoute::ChatFrame << u"setLocation frame 8 "_s << false;
    QTest::newRow("refreshed") << ChatRoute::RefreshedFrame << u"setLocation frame \"refreshed\" "_s
                               << false;
    QTest::newRow("hidden browser") << ChatRoute::HiddenBrowser << QString() << true;
}

void TestChatSender::testRoutes()
{
    QFETCH(ChatRoute, route);
    QFETCH(QString, call);
    QFETCH(bool, throughPriv);
    loadGame();
    QCOMPARE(send(u"hi"_s, route), true);

    const QString address = u"http://capital.localhost:18080/ch.pl?qqq=1&z=&color=000000&sys="_s +
                            m_world.chatSys + u"&om="_s + m_world.chatOm + u"&lid="_s +
                            m_world.chatLid + u"&text=hi"_s;
    const QStringList reads = {u"readField frame 7 F1 sys"_s, u"readField frame 7 F1 om"_s,
                               u"readField frame 7 F1 lid"_s};
    QCOMPARE(m_gameBrowser->calls().mid(0, 3), reads);
    if (throughPriv) {
        QCOMPARE(m_gameBrowser->calls().size(), 3);
        QCOMPARE(m_privateChatBrowser->calls(), QStringList({u"navigate "_s + address}));
    } else {
        QCOMPARE(m_gameBrowser->calls().value(3), call + address);
        QVERIFY(m_privateChatBrowser->calls().isEmpty());
    }
    QCOMPARE(saidLines(), QStringList({u"hi"_s}));
}

void TestChatSender::testTextArrivesAsGiven_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("inAddress"); // how the text stands after "&text="
    QTest::newRow("plus") << u"a+b ++"_s << u"a%2Bb%20%2B%2B"_s;
    QTest::newRow("percent stays a percent") << u"50% %2B"_s << u"50%25%20%252B"_s;
    QTest::newRow("ampersand and hash cut nothing") << u"x&lid=1#y"_s << u"x%26lid%3D1%23y"_s;
    QTest::newRow("Cyrillic") << u"Ёж"_s << u"%A8%E6"_s;
    QTest::newRow("private line, nick with plus")
        << u"private [a+b] c+d"_s << u"private%20%5Ba%2Bb%5D%20c%2Bd"_s;
    QTest::newRow("empty") << QString() << QString();
}

void TestChatSender::testTextArrivesAsGiven()
{
    QFETCH(QString, text);
    QFETCH(QString, inAddress);
    loadGame();
    for (ChatRoute route : {ChatRoute::ChatFrame, ChatRoute::HiddenBrowser}) {
        m_web->clearRequests();
        QCOMPARE(send(text, route), true);
        QCOMPARE(m_web->requests().size(), 1);
        QVERIFY2(m_web->requests()[0].url.endsWith(u"&text="_s + inAddress),
                 qPrintable(m_web->requests()[0].url));
        QCOMPARE(saidLines(), QStringList({text}));
    }
}

void TestChatSender::testFormValuesReadAtEverySend()
{
    loadGame();
    QVERIFY(send(u"one"_s, ChatRoute::ChatFrame));
    m_gameBrowser->document(GameFrames::chatInput())->field(u"F1"_s, u"lid"_s)->value = u"a&b"_s;
    QVERIFY(send(u"two"_s, ChatRoute::ChatFrame));
    const QList<FakeRequest> requests = m_web->requests();
    QCOMPARE(requests.size(), 2);
    QVERIFY(requests[0].url.contains(u"&lid="_s + m_world.chatLid + u"&text=one"_s));
    QVERIFY(requests[1].url.contains(u"&lid=a%26b&text=two"_s));
}

void TestChatSender::testFailedSendIsSilent_data()
{
    QTest::addColumn<QString>("missing");
    QTest::addColumn<ChatRoute>("route");
    QTest::newRow("no game page") << u"page"_s << ChatRoute::ChatFrame;
    QTest::newRow("no form field") << u"field"_s << ChatRoute::HiddenBrowser;
    QTest::newRow("no refreshed frame") << u"refreshed"_s << ChatRoute::RefreshedFrame;
}

void TestChatSender::testFailedSendIsSilent()
{
    QFETCH(QString, missing);
    QFETCH(ChatRoute, route);
    if (missing != u"page")
        loadGame();
    if (missing == u"field") {
        auto &elements = m_gameBrowser->document(GameFrames::chatInput())->form(u"F1"_s)->elements;
        elements.removeIf([](const FakeElement &e) { return e.name == u"om"; });
    }
    if (missing == u"refreshed") {
        FakePage top = m_web->page(cityUrl());
        top.frames.removeLast();
        m_gameBrowser->showPage(cityUrl(), top);
    }
    QCOMPARE(send(u"hi"_s, route), false);
    QVERIFY(saidLines().isEmpty());
    QVERIFY(m_privateChatBrowser->calls().isEmpty());
    QVERIFY(m_report->texts.isEmpty());
}

void TestChatSender::testEmptyCityServer()
{
    loadGame();
    m_session.setCityServer({});
    // No default city is put in. The hidden browser cannot load a host of "." + domain at all:
    // that line is not handed over ...
    QCOMPARE(send(u"hi"_s, ChatRoute::HiddenBrowser), false);
    QVERIFY(m_privateChatBrowser->calls().isEmpty());
    // ... while the frame is given it, and fails on its own.
    QCOMPARE(send(u"hi"_s, ChatRoute::ChatFrame), true);
    QVERIFY(m_gameBrowser->calls().last().startsWith(
        u"setLocation frame 8 http://.localhost:18080/ch.pl"_s));
}

void TestChatSender::testLinesGoOneAtATime_data()
{
    QTest::addColumn<QList<ChatRoute>>("routes");
    using R = ChatRoute;
    QTest::newRow("chat frame") << QList<R>{R::ChatFrame, R::ChatFrame, R::ChatFrame};
    QTest::newRow("hidden browser") << QList<R>{R::HiddenBrowser, R::HiddenBrowser};
    QTest::newRow("refreshed") << QList<R>{R::RefreshedFrame, R::RefreshedFrame};
    QTest::newRow("mixed") << QList<R>{R::ChatFrame, R::HiddenBrowser, R::RefreshedFrame,
                                       R::ChatFrame, R::HiddenBrowser};
}

// Lines asked for at the same moment (two flooder rows, a flooder and the autodoc) all reach the
// game, in order: a second load of the same frame or browser would cancel the first.
void TestChatSender::testLinesGoOneAtATime()
{
    QFETCH(QList<ChatRoute>, routes);
    loadGame();
    QStringList asked;
    QList<bool> handedOver;
    for (int i = 0; i < routes.size(); ++i) {
        asked.append(u"строка %1"_s.arg(i + 1));
        m_sender->sendChatLine(asked.last(), routes[i], [&](bool ok) { handedOver.append(ok); });
    }
    QCOMPARE(m_sender->pendingCount(), routes.size());
    while (m_gameBrowser->hasPendingTasks() || m_privateChatBrowser->hasPendingTasks()) {
        m_gameBrowser->flush();
        m_privateChatBrowser->flush();
    }
    QCOMPARE(saidLines(), asked);
    QCOMPARE(handedOver, QList<bool>(routes.size(), true));
    QCOMPARE(m_sender->pendingCount(), 0);
}

void TestChatSender::testUnansweredLineHoldsTheNextForAWhile()
{
    loadGame();
    // The first line's load never gets an answer (cancelled on its way out).
    bool cancelFirst = true;
    connect(m_gameBrowser.get(), &Browser::beforeNavigate, this,
            [&](const QString &url, bool *cancel) {
                if (url.contains(u"qqq=1"_s) && std::exchange(cancelFirst, false))
                    *cancel = true;
            });
    m_sender->sendChatLine(u"первая"_s, ChatRoute::ChatFrame);
    m_sender->sendChatLine(u"вторая"_s, ChatRoute::ChatFrame);
    m_gameBrowser->flush();
    QCOMPARE(m_sender->pendingCount(), 2);
    QCOMPARE(saidLines(), QStringList());
    // Not for ever.
    QTRY_COMPARE_WITH_TIMEOUT(saidLines(), QStringList({u"вторая"_s}),
                              2 * ChatSender::CommitWaitMilliseconds);
    QCOMPARE(m_sender->pendingCount(), 0);
}

// The window closes: what waits is never said, and its callers hear so.
void TestChatSender::testDropPending()
{
    loadGame();
    QList<bool> handedOver;
    for (const QString &line : {u"a"_s, u"b"_s, u"c"_s})
        m_sender->sendChatLine(line, ChatRoute::ChatFrame, [&](bool ok) { handedOver.append(ok); });
    m_sender->dropPending();
    QCOMPARE(handedOver, QList<bool>({false, false}));
    m_gameBrowser->flush();
    QCOMPARE(handedOver, QList<bool>({false, false, false})); // the one under way too
    QCOMPARE(saidLines(), QStringList());
    QCOMPARE(m_sender->pendingCount(), 0);
}

void TestChatSender::showReply(const QString &script)
{
    FakePage reply;
    reply.bodyHtml = script;
    m_web->setPage(cityUrl() + u"ch.pl?qqq=1"_s, reply);
}

void TestChatSender::testRelay_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QStringList>("calls"); // of the main browser, after the send's reads
    const QString slid = u"callFunction top slid = "_s;
    const QString am = u"callFunction frame 3 am = "_s;
    QTest::newRow("the game's answer")
        << u"<script>top.slid(10000001);top.frames[3].am('Ann: hi');</script>"_s
        << QStringList({slid + u"10000001"_s, am + u"Ann: hi"_s});
    QTest::newRow("nine digits: eight relayed")
        << u"top.slid(123456789);x.am('a');"_s << QStringList({slid + u"12345678"_s, am + u"a"_s});
    QTest::newRow("no am: an empty one") << u"top.slid(12)"_s << QStringList({slid + u"12"_s, am});
    // (A reply cut short is the parser's case: a page read here always ends in "</body>".)
    QTest::newRow("no slid") << u"x.am('a'+\n'b');"_s << QStringList({am + u"ab"_s});
}

void TestChatSender::testRelay()
{
    QFETCH(QString, reply);
    QFETCH(QStringList, calls);
    HiddenReplyRelay relay(*m_gameBrowser, *m_privateChatBrowser);
    loadGame();
    showReply(reply);
    QVERIFY(send(u"hi"_s, ChatRoute::HiddenBrowser));
    m_gameBrowser->flush();
    QCOMPARE(m_gameBrowser->calls().mid(3), calls);
    QVERIFY(m_report->texts.isEmpty());
    if (calls.size() == 2 && calls[1].endsWith(u"Ann: hi"_s)) {
        QCOMPARE(m_gameBrowser->document()->variables().value(u"lastId"_s), u"10000001"_s);
        QVERIFY(m_gameBrowser->document(GameFrames::chatMessages())
                    ->bodyInnerHtml()
                    .contains(u"Ann: hi"_s));
    }
}

// Nothing guards the relay: a main window without the game hears of it, and the relay stops.
void TestChatSender::testRelayFailureIsReported()
{
    HiddenReplyRelay relay(*m_gameBrowser, *m_privateChatBrowser);
    loadGame();
    showReply(u"top.slid(7);x.am('a');"_s);
    QVERIFY(send(u"hi"_s, ChatRoute::HiddenBrowser));
    m_gameBrowser->flush(); // the relay of this first reply
    QVERIFY(m_report->texts.isEmpty());
    m_gameBrowser->showPage(u"about:blank"_s, FakePage());
    m_gameBrowser->clearCalls();
    m_privateChatBrowser->navigate(QUrl(cityUrl() + u"ch.pl?qqq=1&text=again"_s));
    m_privateChatBrowser->flush();
    m_gameBrowser->flush();
    QCOMPARE(m_gameBrowser->calls(), QStringList({u"callFunction top slid = 7"_s}));
    QCOMPARE(m_report->texts.size(), 1);
}

QTEST_GUILESS_MAIN(TestChatSender)
#include "TestChatSender.moc"
