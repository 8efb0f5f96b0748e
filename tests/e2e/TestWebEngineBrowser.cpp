// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the QtWebEngine browser owes beyond the Browser contract: the shared profile, pages
// that run unthrottled without a view, and page scripts kept away from the event reporter.
#include "WebEngineTestApplication.h"
#include "WorldFixture.h"
#include "browser/DomError.h"
#include "browser/PageDialogs.h"
#include "browser/webengine/WebEngineBrowser.h"
#include "browser/webengine/WebEngineBrowserFactory.h"
#include "browser/webengine/WebPage.h"
#include "gamesim/GameSim.h"
#include "support/EventLoopWait.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;

class TestWebEngineBrowser : public QObject, private WorldFixture {
    Q_OBJECT

public:
    explicit TestWebEngineBrowser(const QString &storageDir) : WorldFixture(storageDir) {}

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void testLoginCookieServesEveryBrowser();
    void testPageWithoutViewIsVisible();
    void testPageScriptsCannotReachTheReporter();
    void testViewShowsTheBrowsersPage();
    void testHoveredLinkIsTheStatusText();
    void testLongTextsArriveWhole();
    void testCallsReachAPageWithoutTheFrameScript();
    void testLinesAddedToAWatchedFrame();
    void testLinesAddedInOrdinaryWays_data();
    void testLinesAddedInOrdinaryWays();
    void testLineWatchAskedAfterTheLoad();
    void testPageDialogsGoToTheProgram();
    void testReloadAfterAPagesOwnPost();

private:
    bool load(WebEngineBrowser *browser, const QString &url);
    QVariant evaluate(WebEngineBrowser *browser, const QString &script,
                      quint32 world = QWebEngineScript::MainWorld);
};

bool TestWebEngineBrowser::load(WebEngineBrowser *browser, const QString &url)
{
    bool loaded = false;
    QObject context;
    connect(browser, &Browser::documentComplete, &context,
            [&](const QString &completed) { loaded = loaded || completed == url; });
    browser->navigate(QUrl(url));
    return waitUntil([&] { return loaded; });
}

QVariant TestWebEngineBrowser::evaluate(WebEngineBrowser *browser, const QString &script,
                                        quint32 world)
{
    QVariant result;
    bool answered = false;
    browser->page()->runJavaScript(script, world, [&](const QVariant &v) {
        result = v;
        answered = true;
    });
    waitUntil([&] { return answered; });
    return result;
}

void TestWebEngineBrowser::initTestCase()
{
    QVERIFY2(startWorld(), qPrintable(m_sim.error()));
}

void TestWebEngineBrowser::cleanupTestCase()
{
    closeBrowsers();
}

void TestWebEngineBrowser::testLoginCookieServesEveryBrowser()
{
    std::unique_ptr<WebEngineBrowser> main(m_factory->create());
    std::unique_ptr<WebEngineBrowser> hidden(m_factory->create());
    const QString city = m_sim.cityUrl(u"capital"_s);
    main->navigatePost(QUrl(city + u"enter.pl"_s), "login=Cookie&psw=x",
                       {{"Content-Type", "application/x-www-form-urlencoded"}});
    QVERIFY(waitUntil([&] { return !m_sim.requests().isEmpty() && !main->busy(); }));
    QVERIFY(load(main.get(), city));

    m_sim.clearRequests();
    QVERIFY(load(hidden.get(), city + u"frames/blank.html"_s));
    const QList<gamesim::RecordedRequest> requests = m_sim.requests();
    QVERIFY(!requests.isEmpty());
    const auto &headers = requests.first().headers;
    QVERIFY(std::any_of(headers.begin(), headers.end(), [](const auto &header) {
        return header.first.compare("Cookie", Qt::CaseInsensitive) == 0 &&
               header.second.contains("nick=Cookie");
    }));
}

void TestWebEngineBrowser::testPageWithoutViewIsVisible()
{
    // Chromium slows the timers of hidden pages; the hidden browsers must keep their pace.
    std::unique_ptr<WebEngineBrowser> hidden(m_factory->create());
    QVERIFY(load(hidden.get(), m_sim.cityUrl(u"capital"_s) + u"frames/blank.html"_s));
    QCOMPARE(evaluate(hidden.get(), u"document.visibilityState"_s).toString(), u"visible"_s);
}

void TestWebEngineBrowser::testPageScriptsCannotReachTheReporter()
{
    // The frame events come from the application's isolated world: nothing of it, and no
    // channel transport, shows in the world where the game's own scripts run.
    std::unique_ptr<WebEngineBrowser> browser(m_factory->create());
    const QString city = m_sim.cityUrl(u"capital"_s);
    QVERIFY(load(browser.get(), city));
    QCOMPARE(evaluate(browser.get(),
                      u"[typeof window.__vatrelFrameEvent, typeof window.qt, "
                      u"typeof window.QWebChannel, typeof frames[7].__vatrelFrameEvent, "
                      u"typeof window.__vatrelCall, typeof frames[3].__vatrelLines, "
                      u"typeof frames[3].__vatrelStartLineWatch].join()"_s)
                 .toString(),
             u"undefined,undefined,undefined,undefined,undefined,undefined,undefined"_s);
}

void TestWebEngineBrowser::testViewShowsTheBrowsersPage()
{
    std::unique_ptr<WebEngineBrowser> browser(m_factory->create());
    std::unique_ptr<QWebEngineView> view(
        qobject_cast<QWebEngineView *>(m_factory->createView(browser.get(), nullptr)));
    QCOMPARE(view->page(), browser->page());
    view->resize(640, 480);
    view->show();
    const QString city = m_sim.cityUrl(u"capital"_s);
    QVERIFY(load(browser.get(), city));
    QCOMPARE(view->url().toString(), city);
    QCOMPARE(view->title(), browser->page()->title());
    view.reset(); // the page stays the browser's, and runs on as a hidden browser's does
    QVERIFY(load(browser.get(), city + u"frames/blank.html"_s));
    QCOMPARE(evaluate(browser.get(), u"document.visibilityState"_s).toString(), u"visible"_s);
}

void TestWebEngineBrowser::testHoveredLinkIsTheStatusText()
{
    std::unique_ptr<WebEngineBrowser> browser(m_factory->create());
    std::unique_ptr<QWebEngineView> view(
        qobject_cast<QWebEngineView *>(m_factory->createView(browser.get(), nullptr)));
    view->resize(640, 480);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    QStringList texts;
    connect(browser.get(), &Browser::statusTextChanged, view.get(),
            [&](const QString &text) { texts.append(text); });
    const QString city = m_sim.cityUrl(u"capital"_s);
    QVERIFY(load(browser.get(), city + u"main.pl?rnd=1"_s));
    const QVariantList box =
        evaluate(browser.get(), u"(function () {"
                                u"var r = document.getElementById('inventory')"
                                u".getBoundingClientRect();"
                                u"return [r.x + r.width / 2, r.y + r.height / 2];"
                                u"})()"_s)
            .toList();
    QCOMPARE(box.size(), 2);
    const QPoint centre(box[0].toInt(), box[1].toInt());

    // The pointer goes to the page's own widget, as a person's pointer does.
    QWidget *page = view->focusProxy();
    QVERIFY(page);
    QMouseEvent move(QEvent::MouseMove, centre, page->mapToGlobal(centre), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(page, &move);
    QVERIFY(waitUntil([&] { return texts.contains(city + u"main.pl?edit=1"_s); }));
}

// Texts longer than one part arrive whole, with a surrogate pair across the first cut, and none
// of them stays behind in the page.
void TestWebEngineBrowser::testLongTextsArriveWhole()
{
    std::unique_ptr<WebEngineBrowser> browser(m_factory->create());
    QVERIFY(load(browser.get(), m_sim.cityUrl(u"capital"_s) + u"frames/blank.html"_s));
    const int part = WebEngineBrowser::TextPartLength;
    const QString root = evaluate(browser.get(), uR"(document.body.textContent = '';
        var body = document.documentElement.innerHTML.indexOf('</body>');
        document.body.textContent = 'a'.repeat(%1 - 1 - body) + '\u{1F600}' +
            '\u0431'.repeat(%1) + 'w(' + '\u044f'.repeat(100);
        document.documentElement.innerHTML)"_s.arg(part))
                             .toString();
    QVERIFY(root.size() > 2 * part);
    QVERIFY(root.at(part - 1).isHighSurrogate());
    const QString body = evaluate(browser.get(), u"document.body.innerHTML"_s).toString();

    const FrameRef top = FrameRef::top();
    std::optional<DomResult<QString>> rootRead, bodyRead;
    std::optional<DomResult<HtmlPrefix>> upToMark, upToNothing;
    // All at once, so that their parts interleave.
    browser->rootHtml(top, [&](const DomResult<QString> &r) { rootRead = r; });
    browser->bodyHtml(top, [&](const DomResult<QString> &r) { bodyRead = r; });
    browser->rootHtmlUpTo(top, u"w("_s, 1, [&](const DomResult<HtmlPrefix> &r) { upToMark = r; });
    browser->rootHtmlUpTo(top, u"\u0436"_s, 1,
                          [&](const DomResult<HtmlPrefix> &r) { upToNothing = r; });
    // The texts wait in the isolated world, out of the page scripts' sight.
    QCOMPARE(evaluate(browser.get(), u"typeof window.__vatrelTexts"_s).toString(), u"undefined"_s);
    QVERIFY(waitUntil([&] { return rootRead && bodyRead && upToMark && upToNothing; }));
    QCOMPARE(rootRead->value(), root);
    QCOMPARE(bodyRead->value(), body);
    QCOMPARE(upToMark->value(), (HtmlPrefix{root.first(root.indexOf(u"w("_s)), false}));
    QCOMPARE(upToNothing->value(), (HtmlPrefix{root, true}));
    QCOMPARE(evaluate(browser.get(), u"Object.keys(window.__vatrelTexts || {}).length"_s,
                      QWebEngineScript::ApplicationWorld)
                 .toInt(),
             0);
}

// The empty page before the first load has no function of the frame script: the calls carry
// their own there.
void TestWebEngineBrowser::testCallsReachAPageWithoutTheFrameScript()
{
    std::unique_ptr<WebEngineBrowser> browser(m_factory->create());
    std::optional<DomResult<QString>> location, html;
    std::optional<DomStatus> write;
    browser->location(FrameRef::top(), [&](const DomResult<QString> &r) { location = r; });
    browser->writeField(FrameRef::top(), u"F1"_s, u"sys"_s, u"x"_s,
                        [&](const DomStatus &r) { write = r; });
    browser->rootHtml(FrameRef::top(), [&](const DomResult<QString> &r) { html = r; });
    QVERIFY(waitUntil([&] { return location && html && write; }));
    QCOMPARE(location->value(), u"about:blank"_s);
    QCOMPARE(html->value(), u"<head></head><body></body>"_s);
    QCOMPARE(write->error(), DomError::formMissing(FrameRef::top(), u"F1"_s));
    QCOMPARE(evaluate(browser.get(), u"typeof __vatrelCall"_s, QWebEngineScript::ApplicationWorld)
                 .toString(),
             u"undefined"_s);
}

int main(int argc, char *argv[])
{
    WebEngineTestApplication app(argc, argv);
    TestWebEngineBrowser test(app.storageDir());
    return QTest::qExec(&test, argc, argv);
}

#include "TestWebEngineBrowser.moc"

namespace {

// Every line a browser reports for `frame`, in order.
struct ReportedLines {
    QStringList lines;
    int reports = 0;

    ReportedLines(Browser &browser, const FrameRef &frame)
    {
        QObject::connect(&browser, &Browser::linesAdded, &context,
                         [this, frame](const FrameRef &from, const QStringList &added) {
                             QVERIFY(from == frame);
                             lines += added;
                             ++reports;
                         });
    }
    QObject context;
};

} // namespace

void TestWebEngineBrowser::testLinesAddedToAWatchedFrame()
{
    std::unique_ptr<WebEngineBrowser> browser(m_factory->create());
    const FrameRef chat = FrameRef::index(3);
    browser->watchAddedLines(chat);
    browser->watchAddedLines(chat); // asked twice, reported once
    ReportedLines reported(*browser, chat);
    const QString city = m_sim.cityUrl(u"capital"_s);
    QVERIFY(load(browser.get(), city));

    const auto am = [&](const QString &html) {
        bool done = false;
        browser->callFunction(chat, u"am"_s, html, [&](const DomStatus &status) {
            QVERIFY2(status.ok(), qPrintable(status.error()));
            done = true;
        });
        QVERIFY(waitUntil([&] { return done; }));
    };
    am(u"Bob: <b>жирный</b> &amp; \"кавычки\" 'и' \\\\ ещё"_s);
    am(u"a<div>b</div>c"_s);
    am(u"x<script>var q = 1;</script><style>p{}</style>y"_s);
    am(u"  много    пробелов\t "_s);
    am(u"<br><br>"_s); // no line at all
    QString deep;
    for (int i = 0; i < 20000; ++i)
        deep += u"<span>"_s;
    am(deep + u"глубоко"_s);
    QString longLine(100000, u'ж');
    longLine[50000] = QChar(0x0001);
    am(longLine);
    const QStringList expected{u"Bob: жирный & \"кавычки\" 'и' \\\\ ещё"_s,
                               u"a"_s,
                               u"b"_s,
                               u"c"_s,
                               u"xy"_s,
                               u"много пробелов"_s,
                               u"глубоко"_s,
                               longLine};
    QVERIFY(waitUntil([&] { return reported.lines.size() >= expected.size(); }));
    QCOMPARE(reported.lines, expected);

    // Many lines in one run of the page's script come in order, in one report; another
    // frame's additions are not reported.
    reported.lines.clear();
    reported.reports = 0;
    QVERIFY(evaluate(browser.get(), u"frames[7].document.body.insertAdjacentHTML('beforeend', "
                                    u"'чужая<br>'); for (var i = 0; i < 300; ++i) "
                                    u"frames[3].am('строка ' + i); true"_s)
                .toBool());
    QVERIFY(waitUntil([&] { return reported.lines.size() >= 300; }));
    QCOMPARE(reported.reports, 1);
    for (int i = 0; i < 300; ++i)
        QCOMPARE(reported.lines[i], u"строка %1"_s.arg(i));

    // A frame loaded again reports its new lines only, not those it shows at load.
    reported.lines.clear();
    m_sim.say(u"Bob"_s, u"была до перезагрузки"_s);
    bool reloaded = false;
    QObject context;
    connect(browser.get(), &Browser::documentComplete, &context,
            [&](const QString &url) { reloaded = reloaded || url.contains(u"ch.pl?msgs"_s); });
    browser->reload(chat, {});
    QVERIFY(waitUntil([&] { return reloaded; }));
    am(u"после перезагрузки"_s);
    QVERIFY(waitUntil([&] { return !reported.lines.isEmpty(); }));
    QTest::qWait(200);
    QCOMPARE(reported.lines, QStringList{u"после перезагрузки"_s});
}

void TestWebEngineBrowser::testLinesAddedInOrdinaryWays_data()
{
    // Scripts run in the chat frame, whose list #msgs shows "Ann: раз" and "Bob: два" when
    // they begin.
    // Each run of a script is one batch of mutations; a line is what the player sees added.
    QTest::addColumn<QStringList>("scripts");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("appended, then filled")
        << QStringList{u"var d = document.createElement('div'); msgs.appendChild(d); "
                       u"d.textContent = 'Cat: три';"_s}
        << QStringList{u"Cat: три"_s};
    QTest::newRow("filled, then ended by a break")
        << QStringList{u"var s = document.createElement('span'); msgs.appendChild(s); "
                       u"s.textContent = 'Cat: три'; msgs.appendChild(document.createElement('br'));"_s}
        << QStringList{u"Cat: три"_s};
    QTest::newRow("the list written again, a line longer")
        << QStringList{u"msgs.innerHTML += 'Cat: три<br>';"_s,
                       u"msgs.innerHTML += 'Dan: четыре<br>';"_s}
        << QStringList{u"Cat: три"_s, u"Dan: четыре"_s};
    QTest::newRow("the list written again, the oldest line dropped")
        << QStringList{u"msgs.innerHTML = 'Bob: два<br>Cat: три<br>';"_s}
        << QStringList{u"Cat: три"_s};
    QTest::newRow("a line said again as the list is written again")
        << QStringList{u"msgs.innerHTML += 'Bob: два<br>';"_s} << QStringList{u"Bob: два"_s};
    QTest::newRow("added and taken out in the same run")
        << QStringList{u"var d = document.createElement('div'); d.textContent = 'Призрак'; "
                       u"msgs.appendChild(d); msgs.removeChild(d); "
                       u"msgs.insertAdjacentHTML('beforeend', 'Cat: три<br>');"_s}
        << QStringList{u"Cat: три"_s};
    QTest::newRow("a line moved within the list")
        << QStringList{u"msgs.appendChild(msgs.firstChild); "
                       u"msgs.insertAdjacentHTML('beforeend', '<br>Cat: три<br>');"_s}
        << QStringList{u"Cat: три"_s};
}

void TestWebEngineBrowser::testLinesAddedInOrdinaryWays()
{
    QFETCH(QStringList, scripts);
    QFETCH(QStringList, expected);
    std::unique_ptr<WebEngineBrowser> browser(m_factory->create());
    const FrameRef chat = FrameRef::index(3);
    browser->watchAddedLines(chat);
    ReportedLines reported(*browser, chat);
    QVERIFY(load(browser.get(), m_sim.cityUrl(u"capital"_s)));
    const auto run = [&](const QString &script) {
        return evaluate(browser.get(), u"(function () { var document = frames[3].document; "
                                       u"var msgs = document.getElementById('msgs'); "_s +
                                           script + u" return true; })()"_s)
            .toBool();
    };
    QVERIFY(run(u"msgs.innerHTML = ''; frames[3].am('Ann: раз'); frames[3].am('Bob: два');"_s));
    QVERIFY(waitUntil([&] { return reported.lines.contains(u"Bob: два"_s); }));
    reported.lines.clear();
    for (const QString &script : scripts)
        QVERIFY(run(script));
    // The frame's own last line tells when every report before it has come.
    evaluate(browser.get(), u"frames[3].am('Конец'); true"_s);
    QVERIFY(waitUntil([&] { return reported.lines.contains(u"Конец"_s); }));
    QCOMPARE(reported.lines, expected + QStringList{u"Конец"_s});
}

void TestWebEngineBrowser::testLineWatchAskedAfterTheLoad()
{
    // The frames already there start watching when the watch arrives.
    std::unique_ptr<WebEngineBrowser> browser(m_factory->create());
    QVERIFY(load(browser.get(), m_sim.cityUrl(u"capital"_s)));
    const FrameRef chat = FrameRef::named(u"CHAT"_s); // the frame's name in another case
    browser->watchAddedLines(chat);
    ReportedLines reported(*browser, chat);
    QVERIFY(waitUntil([&] {
        evaluate(browser.get(), u"frames[3].am('Bob: снова'); true"_s);
        return !reported.lines.isEmpty();
    }));
    QCOMPARE(reported.lines.last(), u"Bob: снова"_s);
}

namespace {

// Answers a page's dialogs at once, and keeps what each asked.
class RecordingPageDialogs : public PageDialogs {
public:
    QStringList asked;
    QList<QWidget *> windows;
    bool confirmAnswer = true;

    void alert(QWidget *window, const QString &host, const QString &text) override
    {
        note(u"alert"_s, window, host, text);
    }
    bool confirm(QWidget *window, const QString &host, const QString &text) override
    {
        note(u"confirm"_s, window, host, text);
        return confirmAnswer;
    }
    std::optional<QString> prompt(QWidget *window, const QString &host, const QString &text,
                                  const QString &value) override
    {
        note(u"prompt"_s, window, host, text + u" / "_s + value);
        return u"ответ"_s;
    }

private:
    void note(const QString &kind, QWidget *window, const QString &host, const QString &text)
    {
        asked.append(kind + u" "_s + host + u": "_s + text);
        windows.append(window);
    }
};

} // namespace

void TestWebEngineBrowser::testPageDialogsGoToTheProgram()
{
    RecordingPageDialogs dialogs;
    std::unique_ptr<WebEngineBrowser> shown(m_factory->create());
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QWidget *view = m_factory->createView(shown.get(), window.get());
    QVERIFY(view);
    std::unique_ptr<WebEngineBrowser> hidden(m_factory->create());
    const QString blank = m_sim.cityUrl(u"capital"_s) + u"frames/blank.html"_s;
    QVERIFY(load(shown.get(), blank));
    QVERIFY(load(hidden.get(), blank));

    // None chosen: nothing is shown, a confirm answers no and a prompt is cancelled.
    QCOMPARE(evaluate(shown.get(), u"alert('a'); [confirm('b'), prompt('c', 'd')]"_s).toList(),
             (QVariantList{false, QVariant()}));

    m_factory->setPageDialogs(&dialogs);
    const QString host = QUrl(blank).host();
    QCOMPARE(evaluate(shown.get(), u"alert('<b>x</b>'); [confirm('да?'), prompt('сколько?', "
                                   u"'10')]"_s)
                 .toList(),
             (QVariantList{true, u"ответ"_s}));
    dialogs.confirmAnswer = false;
    QCOMPARE(evaluate(hidden.get(), u"confirm('скрытый?')"_s).toBool(), false);
    QCOMPARE(dialogs.asked,
             (QStringList{u"alert "_s + host + u": <b>x</b>"_s, u"confirm "_s + host + u": да?"_s,
                          u"prompt "_s + host + u": сколько? / 10"_s,
                          u"confirm "_s + host + u": скрытый?"_s}));
    QCOMPARE(dialogs.windows,
             (QList<QWidget *>{window.get(), window.get(), window.get(), nullptr}));
    m_factory->setPageDialogs(nullptr);
}

void TestWebEngineBrowser::testReloadAfterAPagesOwnPost()
{
    // The game's front page posts its login form; "Обновить" then loads the address the form
    // went to, and the form does not go again. A plain page is still reloaded as such.
    std::unique_ptr<WebEngineBrowser> browser(m_factory->create());
    const QString front = m_sim.siteUrl(u"www"_s) + u"/"_s;
    QVERIFY(load(browser.get(), front));
    const QString enter = m_sim.cityUrl(u"capital"_s) + u"enter.pl"_s;
    evaluate(browser.get(), u"var f = document.forms[0]; f.login.value = 'Ann'; "
                            u"f.psw.value = 'x'; f.submit(); true"_s);
    QVERIFY(waitUntil([&] { return browser->url() == enter && browser->settled(); }));

    const auto reloadedRequests = [&] {
        m_sim.clearRequests();
        bool again = false;
        QObject context;
        connect(browser.get(), &Browser::documentComplete, &context,
                [&](const QString &url) { again = again || url == browser->url(); });
        browser->reload(FrameRef::top(), {});
        waitUntil([&] { return again && browser->settled(); });
        QStringList seen;
        for (const gamesim::RecordedRequest &request : m_sim.requests()) {
            if (!request.target.endsWith("favicon.ico"))
                seen.append(QString::fromLatin1(request.method + ' ' + request.target));
        }
        return seen;
    };
    QVERIFY(reloadedRequests().contains(u"GET /enter.pl"_s));
    QVERIFY(!reloadedRequests().join(u' ').contains(u"POST"_s)); // nor a second time

    QVERIFY(load(browser.get(), front));
    QCOMPARE(reloadedRequests(), QStringList{u"GET /"_s});
}
