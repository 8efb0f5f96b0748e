// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "base/Windows1251.h"
#include "browser/DomError.h"
#include "support/FakeBrowser.h"
#include "support/FakeDocument.h"
#include "support/FakeWeb.h"

#include <QSignalSpy>
#include <QTest>

#include <optional>

using namespace Qt::Literals::StringLiterals;

// What the fake promises beyond what every Browser promises: answers only from the event loop,
// its log of calls, pages put in place at once, its page lookup, stop() and the encoding of a
// submitted form.
class TestFakeBrowser : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void testAnswersComeFromTheEventLoopInOrder();
    void testEveryCallAnswersLater();
    void testCallsLog();
    void testShowPage();
    void testPageLookup_data();
    void testPageLookup();
    void testMissingPage();
    void testNamesExactThenRegardlessOfCase_data();
    void testNamesExactThenRegardlessOfCase();
    void testStopDropsPendingSteps_data();
    void testStopDropsPendingSteps();
    void testFormEncoding_data();
    void testFormEncoding();
    void testResolveUrl_data();
    void testResolveUrl();
    void testPageCallbacks();

private:
    FakeWeb m_web;
};

namespace {

// The site serves the top page only at its own address: everything else there is missing.
const QString kTop = u"http://city.localhost/top.html"_s;
const QString kMenu = u"http://city.localhost/frames/menu.html"_s;
const QString kChat = u"http://city.localhost/frames/chat.html"_s;

FakePage topPage()
{
    FakePage page;
    page.title = u"Game"_s;
    page.frames = {{u"menu"_s, u"frames/menu.html"_s}, {u"chat"_s, u"/frames/chat.html"_s}};
    page.variables = {{u"CLR1"_s, u"red"_s}};
    page.images = {u"i/logo.gif"_s};
    return page;
}

FakePage chatPage()
{
    FakePage page;
    page.title = u"Chat"_s;
    page.forms = {FakeForm{u"F1"_s,
                           u"../ch.pl"_s,
                           {{u"text"_s, u"hi"_s, u"text"_s, {}},
                            {u"sys"_s, u"1"_s, u"hidden"_s, {}},
                            {u"go"_s, u"Send it"_s, u"submit"_s, {}},
                            {u"more"_s, u"x"_s, u"button"_s, {}},
                            {u"other"_s, u"y"_s, u"submit"_s, {}},
                            {QString(), u"unnamed"_s, u"text"_s, {}}}}};
    page.functions.insert(u"am"_s, [](FakeDocument &document, const QString &argument) {
        document.appendBodyHtml(argument);
    });
    return page;
}

// Lets the event loop run the browser's queue, without a timeout: the queue empties or the
// loop gives up after a bounded number of turns.
void settle(FakeBrowser &browser)
{
    for (int turn = 0; turn < 10000 && browser.hasPendingTasks(); ++turn)
        QCoreApplication::processEvents();
    QVERIFY(!browser.hasPendingTasks());
}

// Every event as a line: "before <url>", "committed <url>", "complete <url>", "title <t>",
// "progress <p> busy|idle", "window", "status <text>".
QStringList *recordEvents(FakeBrowser &browser)
{
    auto *lines = new QStringList;
    QObject::connect(&browser, &QObject::destroyed, [lines] { delete lines; });
    QObject::connect(&browser, &Browser::beforeNavigate,
                     [lines](const QString &url, bool *) { lines->append(u"before "_s + url); });
    QObject::connect(&browser, &Browser::navigateComplete,
                     [lines](const QString &url) { lines->append(u"committed "_s + url); });
    QObject::connect(&browser, &Browser::documentComplete,
                     [lines](const QString &url) { lines->append(u"complete "_s + url); });
    QObject::connect(&browser, &Browser::titleChanged,
                     [lines](const QString &title) { lines->append(u"title "_s + title); });
    QObject::connect(&browser, &Browser::progressChanged, [lines, &browser](int progress, int) {
        lines->append(u"progress %1 %2"_s.arg(progress).arg(browser.busy() ? u"busy" : u"idle"));
    });
    QObject::connect(&browser, &Browser::newWindowRequested,
                     [lines](NewWindowRequest *) { lines->append(u"window"_s); });
    QObject::connect(&browser, &Browser::statusTextChanged,
                     [lines](const QString &text) { lines->append(u"status "_s + text); });
    return lines;
}

} // namespace

void TestFakeBrowser::init()
{
    m_web = FakeWeb();
    m_web.setPage(kTop, topPage());
    m_web.setPage(kMenu, FakePage::titled(u"Menu"_s, u"<p>menu</p>"_s));
    m_web.setPage(kChat, chatPage());
}

void TestFakeBrowser::testNamesExactThenRegardlessOfCase_data()
{
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected"); // the value, or "-" for none

    // Frames "Menu" then "menu"; the second's forms "f1" then "F1", the second with "text"
    // then "TEXT"; the first's one form "f1" with "text" = "menu".
    QTest::newRow("exact form after one in another case")
        << u"menu"_s << u"F1"_s << u"text"_s << u"upper"_s;
    QTest::newRow("exact form first") << u"menu"_s << u"f1"_s << u"text"_s << u"lower"_s;
    QTest::newRow("exact field after one in another case")
        << u"menu"_s << u"F1"_s << u"TEXT"_s << u"caps"_s;
    QTest::newRow("first field in another case") << u"menu"_s << u"F1"_s << u"Text"_s << u"upper"_s;
    QTest::newRow("first frame in another case") << u"MENU"_s << u"f1"_s << u"text"_s << u"menu"_s;
    QTest::newRow("exact frame after one in another case")
        << u"Menu"_s << u"F1"_s << u"text"_s << u"menu"_s;
    QTest::newRow("no name matches") << u"menu"_s << u"F2"_s << u"text"_s << u"-"_s;
}

void TestFakeBrowser::testNamesExactThenRegardlessOfCase()
{
    QFETCH(QString, frame);
    QFETCH(QString, form);
    QFETCH(QString, field);
    QFETCH(QString, expected);

    FakePage top = topPage();
    top.frames = {{u"Menu"_s, kMenu}, {u"menu"_s, kChat}};
    FakePage chat = chatPage();
    chat.forms = {
        FakeForm{u"f1"_s, {}, {{u"text"_s, u"lower"_s, u"text"_s, {}}}},
        FakeForm{u"F1"_s,
                 {},
                 {{u"text"_s, u"upper"_s, u"text"_s, {}}, {u"TEXT"_s, u"caps"_s, u"text"_s, {}}}}};
    m_web.setPage(kChat, chat);
    FakePage menu = FakePage::titled(u"Menu"_s);
    menu.forms = {FakeForm{u"f1"_s, {}, {{u"text"_s, u"menu"_s, u"text"_s, {}}}}};
    m_web.setPage(kMenu, menu);
    FakeBrowser browser(&m_web);
    browser.showPage(kTop, top);

    std::optional<DomResult<QString>> read;
    browser.readField(FrameRef::named(frame), form, field,
                      [&](const DomResult<QString> &result) { read = result; });
    browser.flush();
    QVERIFY(read);
    QCOMPARE(read->ok() ? read->value() : u"-"_s, expected);
}

void TestFakeBrowser::testAnswersComeFromTheEventLoopInOrder()
{
    FakeBrowser browser(&m_web);
    QStringList *events = recordEvents(browser);

    browser.navigate(QUrl(kTop));
    // Asked right after navigate(), this is answered after beforeNavigate and before the commit,
    // from the page as it is then: none yet.
    browser.rootHtml(FrameRef::top(), [events](const DomResult<QString> &result) {
        events->append(u"rootHtml "_s + result.error());
    });
    QVERIFY(events->isEmpty());
    QVERIFY(browser.busy());
    QVERIFY(m_web.requests().isEmpty());

    settle(browser);
    const QStringList expected = {
        u"before "_s + kTop,     u"rootHtml "_s + DomError::notLoaded(FrameRef::top()),
        u"committed "_s + kTop,  u"title Game"_s,
        u"progress 33 busy"_s,   u"before "_s + kMenu,
        u"committed "_s + kMenu, u"complete "_s + kMenu,
        u"progress 66 busy"_s,   u"before "_s + kChat,
        u"committed "_s + kChat, u"complete "_s + kChat,
        u"progress 100 busy"_s,  u"complete "_s + kTop,
        u"progress -1 idle"_s,
    };
    QCOMPARE(*events, expected);
    QVERIFY(!browser.busy());
    QCOMPARE(m_web.requestedUrls(),
             QStringList({kTop, kMenu, kChat, u"http://city.localhost/i/logo.gif"_s}));
}

void TestFakeBrowser::testEveryCallAnswersLater()
{
    FakeBrowser browser(&m_web);
    browser.showPage(kTop, topPage());
    QStringList *events = recordEvents(browser);
    int answers = 0;
    const auto count = [&answers](const auto &) { ++answers; };
    const FrameRef chat = FrameRef::named(u"chat"_s);

    browser.rootHtml(chat, count);
    browser.bodyHtml(chat, count);
    browser.readField(chat, u"F1"_s, u"text"_s, count);
    browser.writeField(chat, u"F1"_s, u"text"_s, u"new"_s, count);
    browser.location(chat, count);
    browser.selectionText(chat, count);
    browser.formElements(chat, count);
    browser.clickElement(chat, 0, 3, count);
    browser.readVariable(FrameRef::top(), u"CLR1"_s, count);
    browser.copyVariable(FrameRef::top(), u"CLR1"_s, u"CLR2"_s, count);
    browser.callFunction(chat, u"am"_s, u"text"_s, count);
    browser.setLocation(FrameRef::index(0), u"menu.html?again"_s, count);
    browser.reload(chat, count);
    // Failures are no exception.
    browser.readField(FrameRef::index(9), u"F1"_s, u"text"_s, count);
    browser.requestNewWindow(u"inf.pl"_s);
    browser.showStatusText(u"http://city.localhost/inf.pl"_s);
    QCOMPARE(answers, 0);
    QVERIFY(events->isEmpty());
    // The page is still as it was: the write has not happened yet.
    QCOMPARE(browser.document(chat)->field(u"F1"_s, u"text"_s)->value, u"hi"_s);

    settle(browser);
    QCOMPARE(answers, 14);
    QVERIFY(events->contains(u"window"_s));
    QVERIFY(events->contains(u"status http://city.localhost/inf.pl"_s));
    QVERIFY(events->contains(u"complete http://city.localhost/frames/menu.html?again"_s));
}

void TestFakeBrowser::testCallsLog()
{
    FakeBrowser browser(&m_web);
    const FrameRef send = FrameRef::index(8);
    const FrameRef refreshed = FrameRef::named(u"refreshed"_s);
    browser.navigate(QUrl(u"http://city.localhost/?a=б b"_s));
    browser.navigatePost(QUrl(u"http://city.localhost/enter.pl"_s),
                         Windows1251::encode(u"login=Тест&psw=1"),
                         {{"Content-Type", "application/x-www-form-urlencoded"}});
    browser.stop();
    browser.setPicturesEnabled(false);
    browser.setPicturesEnabled(true);
    browser.rootHtml(FrameRef::top(), {});
    browser.bodyHtml(send, {});
    browser.readField(FrameRef::index(7), u"F1"_s, u"text"_s, {});
    browser.writeField(FrameRef::index(7), u"F1"_s, u"text"_s, u"привет, мир"_s, {});
    browser.location(refreshed, {});
    browser.setLocation(send, u"ch.pl?qqq=1&text=привет"_s, {});
    browser.reload(FrameRef::index(4), {});
    browser.selectionText(FrameRef::index(5), {});
    browser.formElements(FrameRef::index(2), {});
    browser.clickElement(FrameRef::index(2), 1, 3, {});
    browser.readVariable(FrameRef::top(), u"CLR1"_s, {});
    browser.copyVariable(FrameRef::top(), u"CLR1"_s, u"CLR2"_s, {});
    browser.callFunction(FrameRef::index(3), u"am"_s, u"a = b"_s, {});
    // Page actions and reads of the state are not calls of the program.
    browser.requestNewWindow(u"inf.pl"_s);
    browser.showStatusText(u"inf.pl"_s);
    QVERIFY(!browser.busy());
    QVERIFY(browser.picturesEnabled());

    const QStringList expected = {
        u"navigate http://city.localhost/?a=%D0%B1%20b"_s,
        u"navigatePost http://city.localhost/enter.pl login=Тест&psw=1"_s,
        u"stop"_s,
        u"setPicturesEnabled off"_s,
        u"setPicturesEnabled on"_s,
        u"rootHtml top"_s,
        u"bodyHtml frame 8"_s,
        u"readField frame 7 F1 text"_s,
        u"writeField frame 7 F1 text = привет, мир"_s,
        u"location frame \"refreshed\""_s,
        u"setLocation frame 8 ch.pl?qqq=1&text=привет"_s,
        u"reload frame 4"_s,
        u"selectionText frame 5"_s,
        u"formElements frame 2"_s,
        u"clickElement frame 2 1 3"_s,
        u"readVariable top CLR1"_s,
        u"copyVariable top CLR1 CLR2"_s,
        u"callFunction frame 3 am = a = b"_s,
    };
    QCOMPARE(browser.calls(), expected);
    // Answers with no callback to take them are dropped quietly.
    browser.flush();

    browser.clearCalls();
    QVERIFY(browser.calls().isEmpty());
}

void TestFakeBrowser::testShowPage()
{
    FakeBrowser browser(&m_web);
    QSignalSpy before(&browser, &Browser::beforeNavigate);
    QSignalSpy committed(&browser, &Browser::navigateComplete);
    QSignalSpy complete(&browser, &Browser::documentComplete);
    QSignalSpy title(&browser, &Browser::titleChanged);

    // A load under way is superseded: it never reports anything.
    browser.navigate(QUrl(u"http://other.localhost/"_s));
    FakePage shown = topPage();
    shown.title = u"Shown"_s;
    browser.showPage(kTop, shown);
    QVERIFY(!browser.busy());

    // In place at once, frames included, with their documents from the web.
    QCOMPARE(browser.document()->title(), u"Shown"_s);
    QCOMPARE(browser.document()->url(), kTop);
    QCOMPARE(browser.document(FrameRef::index(0))->url(), kMenu);
    QCOMPARE(browser.document(FrameRef::named(u"chat"_s))->title(), u"Chat"_s);
    QCOMPARE(browser.document()->frame(u"chat"_s), browser.document(FrameRef::index(1)));
    QVERIFY(!browser.document(FrameRef::index(2)));

    QString field;
    browser.readField(FrameRef::index(1), u"F1"_s, u"sys"_s,
                      [&field](const DomResult<QString> &result) { field = result.value(); });
    browser.flush();
    QCOMPARE(field, u"1"_s);
    QCOMPARE(before.count() + committed.count() + complete.count() + title.count(), 0);
    QVERIFY(m_web.requests().isEmpty());
}

void TestFakeBrowser::testPageLookup_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("title");

    QTest::newRow("site root") << u"http://a.localhost/"_s << u"site"_s;
    QTest::newRow("shortest prefix") << u"http://a.localhost/inf.pl?login=x"_s << u"site"_s;
    QTest::newRow("longer prefix wins") << u"http://a.localhost/main.pl?rnd=1"_s << u"main"_s;
    QTest::newRow("longest prefix wins")
        << u"http://a.localhost/main.pl?edit=1&x=2"_s << u"inventory"_s;
    QTest::newRow("prefix longer than url") << u"http://a.localhost/main.p"_s << u"site"_s;
    QTest::newRow("other host") << u"http://b.localhost/"_s << u"404"_s;
    QTest::newRow("without the prefix's slash") << u"http://a.localhost"_s << u"404"_s;
    QTest::newRow("empty") << QString() << u"404"_s;
}

void TestFakeBrowser::testPageLookup()
{
    QFETCH(QString, url);
    QFETCH(QString, title);
    FakeWeb web;
    web.setPage(u"http://a.localhost/main.pl?edit=1"_s, FakePage::titled(u"inventory"_s));
    web.setPage(u"http://a.localhost/"_s, FakePage::titled(u"site"_s));
    web.setPage(u"http://a.localhost/main.pl"_s, FakePage::titled(u"main"_s));
    QCOMPARE(web.page(url).title, title);
    if (title == u"404")
        QCOMPARE(web.page(url).bodyHtml, u"Not found"_s);
}

void TestFakeBrowser::testMissingPage()
{
    FakeBrowser browser(&m_web);
    browser.navigate(QUrl(u"http://nowhere.localhost"_s));
    browser.flush();
    QString root;
    browser.rootHtml(FrameRef::top(),
                     [&root](const DomResult<QString> &result) { root = result.value(); });
    browser.flush();
    QCOMPARE(browser.document()->url(), u"http://nowhere.localhost/"_s);
    QCOMPARE(root, u"<head><title>404</title></head><body>Not found</body>"_s);
    QCOMPARE(m_web.requestedUrls(), QStringList{u"http://nowhere.localhost/"_s});
}

void TestFakeBrowser::testStopDropsPendingSteps_data()
{
    QTest::addColumn<QString>("stopAt"); // the commit whose handler stops; empty: at once
    QTest::addColumn<QStringList>("requests");

    QTest::newRow("before anything") << QString() << QStringList();
    QTest::newRow("when the top page commits") << kTop << QStringList{kTop};
    QTest::newRow("when a frame commits") << kMenu << QStringList{kTop, kMenu};
}

void TestFakeBrowser::testStopDropsPendingSteps()
{
    QFETCH(QString, stopAt);
    QFETCH(QStringList, requests);
    FakeBrowser browser(&m_web);
    QStringList *events = recordEvents(browser);
    // Stopped from inside the load's own event, as a page-load hook would.
    const QMetaObject::Connection stopper = connect(&browser, &Browser::navigateComplete, &browser,
                                                    [&browser, stopAt](const QString &url) {
                                                        if (url == stopAt)
                                                            browser.stop();
                                                    });
    QString location;
    browser.navigate(QUrl(kTop));
    if (stopAt.isEmpty())
        browser.stop();
    QVERIFY(browser.busy() == !stopAt.isEmpty());
    // Answers are not load steps: stop() leaves them.
    browser.location(FrameRef::top(), [&location](const DomResult<QString> &result) {
        location = result.ok() ? result.value() : result.error();
    });

    settle(browser);
    QVERIFY(!browser.busy());
    QCOMPARE(m_web.requestedUrls(), requests);
    QCOMPARE(events->filter(u"complete "_s), QStringList());
    QCOMPARE(events->filter(u"progress -1"_s), QStringList());
    // Answered in its turn, before the top page committed.
    QCOMPARE(location, DomError::notLoaded(FrameRef::top()));
    if (!stopAt.isEmpty())
        QCOMPARE(events->last(), u"committed "_s + stopAt);

    // The browser goes on working afterwards.
    disconnect(stopper);
    browser.navigate(QUrl(kTop));
    settle(browser);
    QVERIFY(events->contains(u"complete "_s + kTop));
}

void TestFakeBrowser::testFormEncoding_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("encoded");

    QTest::newRow("cyrillic") << u"Привет"_s << u"%CF%F0%E8%E2%E5%F2"_s;
    QTest::newRow("yo and punctuation") << u"ёЁ№«»"_s << u"%B8%A8%B9%AB%BB"_s;
    QTest::newRow("space") << u"a b  c"_s << u"a+b++c"_s;
    QTest::newRow("plus") << u"1+1"_s << u"1%2B1"_s;
    QTest::newRow("ampersand and equals") << u"a&b=c"_s << u"a%26b%3Dc"_s;
    QTest::newRow("left raw") << u"*-._AZaz09"_s << u"*-._AZaz09"_s;
    QTest::newRow("other ascii") << u"~!'()/?#%"_s << u"%7E%21%27%28%29%2F%3F%23%25"_s;
    QTest::newRow("outside the code page") << u"a中😀"_s << u"a%26%2320013%3B%26%23128512%3B"_s;
    QTest::newRow("empty") << QString() << QString();
}

void TestFakeBrowser::testFormEncoding()
{
    QFETCH(QString, value);
    QFETCH(QString, encoded);
    FakeBrowser browser(&m_web);
    browser.showPage(kTop, topPage());
    const FrameRef chat = FrameRef::index(1);
    QStringList before;
    connect(&browser, &Browser::beforeNavigate,
            [&before](const QString &url, bool *) { before.append(url); });

    browser.writeField(chat, u"F1"_s, u"text"_s, value, {});
    browser.clickElement(chat, 0, 2, {});
    browser.flush();

    // Only the clicked submit goes with the fields; the action's path is the frame's.
    const QString sent = u"http://city.localhost/ch.pl?text="_s + encoded + u"&sys=1&go=Send+it"_s;
    QCOMPARE(before, QStringList{sent});
    QCOMPARE(m_web.requestedUrls(), QStringList{sent});
    QCOMPARE(browser.document(chat)->url(), sent);
    QCOMPARE(browser.document()->url(), kTop);
}

void TestFakeBrowser::testResolveUrl_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("resolved");

    // A chat line as the chat sender assigns it: the query in windows-1251, its escapes and
    // delimiters as they are.
    QTest::newRow("cyrillic query") << u"ch.pl?qqq=1&text=привет мир%2B!"_s
                                    << u"http://city.localhost/frames/ch.pl?qqq=1&text="
                                       "%EF%F0%E8%E2%E5%F2%20%EC%E8%F0%2B!"_s;
    QTest::newRow("cyrillic path in utf-8")
        << u"/путь/a.pl?я=я"_s << u"http://city.localhost/%D0%BF%D1%83%D1%82%D1%8C/a.pl?%FF=%FF"_s;
    QTest::newRow("query only keeps the path")
        << u"?x=1"_s << u"http://city.localhost/frames/chat.html?x=1"_s;
    QTest::newRow("parent directory")
        << u"../main.pl?edit=1"_s << u"http://city.localhost/main.pl?edit=1"_s;
    QTest::newRow("absolute, host without path")
        << u"http://other.localhost"_s << u"http://other.localhost/"_s;
    QTest::newRow("spaces at the ends and a line break inside")
        << u"  a.pl?x=1\n2 "_s << u"http://city.localhost/frames/a.pl?x=12"_s;
    QTest::newRow("quotes and brackets escaped, a lone percent kept")
        << u"a.pl?t=\"<x>\"&p=5%"_s << u"http://city.localhost/frames/a.pl?t=%22%3Cx%3E%22&p=5%"_s;
    QTest::newRow("outside the code page")
        << u"a.pl?t=中&u=1"_s << u"http://city.localhost/frames/a.pl?t=%26%2320013%3B&u=1"_s;
}

void TestFakeBrowser::testResolveUrl()
{
    QFETCH(QString, reference);
    QFETCH(QString, resolved);
    QCOMPARE(FakeBrowser::resolveUrl(kChat + u"?old=1"_s, reference), resolved);
}

void TestFakeBrowser::testPageCallbacks()
{
    FakeBrowser browser(&m_web);
    FakeBrowser second(&m_web);
    browser.showPage(kTop, topPage());
    const FrameRef chat = FrameRef::index(1);
    // A button whose script loads the menu frame elsewhere and opens a window.
    FakeElement &button = browser.document(chat)->forms()[0].elements[3];
    button.onClick = [](FakeBrowser &page) {
        page.navigateFrame(FrameRef::named(u"menu"_s), u"menu.html?clicked"_s);
        page.requestNewWindow(u"/inf.pl?login=Тест"_s);
    };
    // A submit with a script of its own does not submit.
    browser.document(chat)->forms()[0].elements[2].onClick = [](FakeBrowser &) {};
    int windows = 0;
    connect(&browser, &Browser::newWindowRequested, [&](NewWindowRequest *request) {
        ++windows;
        request->target = &second;
    });

    browser.clickElement(chat, 0, 2, {});
    browser.clickElement(chat, 0, 3, {});
    browser.callFunction(chat, u"am"_s, u"<b>Привет</b>"_s, {});
    browser.flush();
    second.flush();

    QCOMPARE(
        m_web.requestedUrls(),
        QStringList({kMenu + u"?clicked"_s, u"http://city.localhost/inf.pl?login=%D2%E5%F1%F2"_s}));
    QCOMPARE(windows, 1);
    QCOMPARE(second.document()->url(), u"http://city.localhost/inf.pl?login=%D2%E5%F1%F2"_s);
    QCOMPARE(browser.document(chat)->bodyHtml(), u"<b>Привет</b>"_s);
    QVERIFY(
        browser.document(chat)->bodyInnerHtml().startsWith(u"<b>Привет</b><form name=\"F1\""_s));
}

QTEST_GUILESS_MAIN(TestFakeBrowser)
#include "TestFakeBrowser.moc"
