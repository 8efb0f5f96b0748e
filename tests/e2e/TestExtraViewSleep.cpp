// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The pages of extra windows sleep while their windows are out of use and come back as they
// were; the most recently raised windows keep their pages, minimised or hidden, a page holding
// the player's edits is never discarded, and the main view and the hidden browsers never sleep.
#include "WebEngineTestApplication.h"
#include "WorldFixture.h"
#include "browser/DomError.h"
#include "browser/webengine/ExtraViewSleep.h"
#include "browser/webengine/WebEngineBrowser.h"
#include "browser/webengine/WebEngineBrowserFactory.h"
#include "browser/webengine/WebPage.h"
#include "gamesim/GameSim.h"
#include "gamesite/GameUrlText.h"
#include "support/EventLoopWait.h"

#include <QTest>
#include <QVBoxLayout>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

using State = QWebEnginePage::LifecycleState;

struct Window {
    std::unique_ptr<WebEngineBrowser> browser;
    std::unique_ptr<QWidget> window;
    QWebEngineView *view = nullptr;

    WebPage *page() const { return browser->page(); }
    bool asleep() const { return page()->lifecycleState() != State::Active; }
};

// A form field of a page: in the top document (frame -1) or in the frame of that index.
struct Field {
    int frame;
    QString form;
    QString name;

    FrameRef frameRef() const { return frame < 0 ? FrameRef::top() : FrameRef::index(frame); }
    // A page script's expression for the field's element.
    QString element() const
    {
        return (frame < 0 ? u"document"_s : u"frames[%1].document"_s.arg(frame)) +
               u".forms['%1'].elements['%2']"_s.arg(form, name);
    }
};

// How a window leaves the screen while keeping its place among the recently raised.
enum class Away {
    Minimised,
    Hidden
};

void goAway(QWidget &window, Away away)
{
    if (away == Away::Minimised)
        window.showMinimized();
    else
        window.hide(); // as the program hides its windows when it goes to the tray
}

void comeBack(QWidget &window, Away away)
{
    if (away == Away::Minimised)
        window.showNormal();
    else
        window.show();
}

// Time for the policy to act on a page that it would put to sleep.
void letPolicyAct()
{
    waitUntil([] { return false; }, 1500);
}

} // namespace

Q_DECLARE_METATYPE(Away)

class TestExtraViewSleep : public QObject, private WorldFixture {
    Q_OBJECT

public:
    explicit TestExtraViewSleep(const QString &storageDir) : WorldFixture(storageDir) {}

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void testSleepingWindowComesBackWhole();
    void testDomCallOnSleepingPageAnswers_data();
    void testDomCallOnSleepingPageAnswers();
    void testOnlyRecentWindowsStayAwake();
    void testRecentWindowKeepsItsPageAway_data();
    void testRecentWindowKeepsItsPageAway();
    void testOnlyWindowsBeyondAllowanceSleepAway_data();
    void testOnlyWindowsBeyondAllowanceSleepAway();
    void testBackFromTheTrayInAnyOrder_data();
    void testBackFromTheTrayInAnyOrder();
    void testEditedPageIsNeverDiscarded_data();
    void testEditedPageIsNeverDiscarded();
    void testLoadOutOfUseFinishesBeforeSleep();
    void testNavigateWhileAsleep_data();
    void testNavigateWhileAsleep();
    void testNavigateOnLoadOutOfUse();
    void testMainViewAndHiddenBrowsersNeverSleep();

private:
    QString infoUrl(const QString &nick) const;
    QString frontPageUrl() const;
    // A top-level window holding a view of `extra` kind, shown, on the information page of
    // each nick in turn.
    std::unique_ptr<Window> open(const QStringList &nicks, bool extra = true);
    bool load(Window &window, const QString &nick);
    bool loadUrl(Window &window, const QString &url);
    // How many requests for `url` the game world has had.
    qsizetype requestsFor(const QString &url) const;
    // Types `text` into `field` with the keyboard, as a player does.
    bool type(Window &window, const Field &field, const QString &text);
    // The field comes to hold `text`.
    bool holds(Window &window, const Field &field, const QString &text);
    // The window shows the page of `nick`, awake: address, title and body.
    bool shows(Window &window, const QString &nick);
};

QString TestExtraViewSleep::infoUrl(const QString &nick) const
{
    return QString::fromLatin1(GameUrlText::toUrl(m_sim.cityUrl(u"capital"_s) + u"inf.pl?login="_s +
                                                  GameUrlText::encodeValue(nick))
                                   .toEncoded());
}

QString TestExtraViewSleep::frontPageUrl() const
{
    return m_sim.siteUrl(u"www"_s) + u"/"_s;
}

bool TestExtraViewSleep::load(Window &window, const QString &nick)
{
    return loadUrl(window, infoUrl(nick));
}

bool TestExtraViewSleep::loadUrl(Window &window, const QString &url)
{
    bool loaded = false;
    QObject context;
    connect(window.browser.get(), &Browser::documentComplete, &context,
            [&](const QString &completed) { loaded = loaded || completed == url; });
    window.browser->navigate(QUrl::fromEncoded(url.toLatin1()));
    return waitUntil([&] { return loaded && window.browser->settled(); });
}

qsizetype TestExtraViewSleep::requestsFor(const QString &url) const
{
    const QUrl address = QUrl::fromEncoded(url.toLatin1());
    const QByteArray host = address.host().toLatin1() + ':' + QByteArray::number(address.port());
    const QByteArray target = address.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority);
    const QList<gamesim::RecordedRequest> requests = m_sim.requests();
    return std::count_if(requests.cbegin(), requests.cend(),
                         [&](const gamesim::RecordedRequest &request) {
                             return request.host == host && request.target == target;
                         });
}

bool TestExtraViewSleep::holds(Window &window, const Field &field, const QString &text)
{
    bool asking = false;
    bool held = false;
    return waitUntil([&] {
        if (!asking && !held) {
            asking = true;
            window.browser->readField(field.frameRef(), field.form, field.name,
                                      [&](const DomResult<QString> &value) {
                                          asking = false;
                                          held = value.ok() && value.value() == text;
                                      });
        }
        return held;
    });
}

bool TestExtraViewSleep::type(Window &window, const Field &field, const QString &text)
{
    // A click on the field and the keys, on the page's own widget of the active window.
    window.window->activateWindow();
    if (!waitUntil([&] { return window.window->isActiveWindow(); }))
        return false;
    QVariantList centre;
    window.page()->runJavaScript(
        u"(function () {"
        u"  var field = %1, box = field.getBoundingClientRect();"
        u"  var x = box.left + box.width / 2, y = box.top + box.height / 2;"
        u"  for (var w = field.ownerDocument.defaultView; w !== window;"
        u"       w = w.parent) {"
        u"    var frame = w.frameElement.getBoundingClientRect();"
        u"    x += frame.left;"
        u"    y += frame.top;"
        u"  }"
        u"  return [x, y];"
        u"})()"_s.arg(field.element()),
        QWebEngineScript::MainWorld, [&](const QVariant &point) { centre = point.toList(); });
    if (!waitUntil([&] { return centre.size() == 2; }))
        return false;
    // A click soon after the load may go unseen by the page (in a frame, one in a few): another
    // follows, as a player's would.
    QWidget *input = window.view->focusProxy();
    bool asking = false;
    bool focused = false;
    const auto hasFocus = [&] {
        if (!asking && !focused) {
            asking = true;
            window.page()->runJavaScript(
                u"(function () { var field = %1, owner = field.ownerDocument;"
                u"  return owner.hasFocus() && owner.activeElement === field; })()"_s.arg(
                    field.element()),
                QWebEngineScript::MainWorld, [&](const QVariant &answer) {
                    asking = false;
                    focused = answer.toBool();
                });
        }
        return focused;
    };
    for (int click = 0; click < 10 && !focused; ++click) {
        QTest::mouseClick(input, Qt::LeftButton, Qt::NoModifier,
                          QPoint(centre[0].toInt(), centre[1].toInt()));
        waitUntil(hasFocus, 1000);
    }
    // An answer still on its way must not outlive the flags it sets.
    waitUntil([&] { return !asking; });
    if (!focused)
        return false;
    QTest::keyClicks(input, text);
    return holds(window, field, text);
}

std::unique_ptr<Window> TestExtraViewSleep::open(const QStringList &nicks, bool extra)
{
    auto window = std::make_unique<Window>();
    window->browser.reset(m_factory->create());
    window->window = std::make_unique<QWidget>();
    window->window->resize(709, 495);
    auto *layout = new QVBoxLayout(window->window.get());
    QWidget *view = extra ? m_factory->createExtraView(window->browser.get(), window->window.get())
                          : m_factory->createView(window->browser.get(), window->window.get());
    window->view = qobject_cast<QWebEngineView *>(view);
    layout->addWidget(view);
    window->window->show();
    for (const QString &nick : nicks) {
        if (!load(*window, nick))
            return nullptr;
    }
    return window;
}

bool TestExtraViewSleep::shows(Window &window, const QString &nick)
{
    bool asking = false;
    bool bodyShown = false;
    return waitUntil([&] {
        if (window.asleep() || !window.browser->settled() ||
            QString::fromLatin1(window.page()->url().toEncoded()) != infoUrl(nick))
            return false;
        if (!asking && !bodyShown) {
            asking = true;
            window.browser->bodyHtml(FrameRef::top(), [&](const DomResult<QString> &body) {
                asking = false;
                bodyShown = body.ok() && body.value().contains(nick);
            });
        }
        return bodyShown && window.page()->title() == u"Информация о "_s + nick;
    });
}

void TestExtraViewSleep::initTestCase()
{
    QVERIFY2(startWorld(), qPrintable(m_sim.error()));
}

void TestExtraViewSleep::cleanupTestCase()
{
    closeBrowsers();
}

void TestExtraViewSleep::init()
{
    m_factory->extraViewSleep()->setAwakeWindows(2);
    m_factory->extraViewSleep()->setSleepState(State::Discarded);
}

void TestExtraViewSleep::testSleepingWindowComesBackWhole()
{
    m_factory->extraViewSleep()->setAwakeWindows(1);
    std::unique_ptr<Window> window = open({u"Ann"_s, u"Воин"_s});
    QVERIFY(window);
    QVERIFY(shows(*window, u"Воин"_s));

    // A newer window takes the one place among the awake.
    const std::unique_ptr<Window> newer = open({});
    QVERIFY(newer);
    window->window->showMinimized();
    QVERIFY(waitUntil([&] { return window->asleep(); }));

    // Woken, the page loads again, and says so as any load does.
    QStringList events;
    QObject context;
    connect(window->browser.get(), &Browser::beforeNavigate, &context,
            [&](const QString &url) { events.append(u"before "_s + url); });
    connect(window->browser.get(), &Browser::navigateComplete, &context,
            [&](const QString &url) { events.append(u"committed "_s + url); });
    connect(window->browser.get(), &Browser::documentComplete, &context,
            [&](const QString &url) { events.append(u"complete "_s + url); });
    connect(window->browser.get(), &Browser::titleChanged, &context,
            [&](const QString &title) { events.append(u"title "_s + title); });
    window->window->showNormal();
    QVERIFY(shows(*window, u"Воин"_s));
    const QString url = infoUrl(u"Воин"_s);
    const qsizetype before = events.indexOf(u"before "_s + url);
    const qsizetype committed = events.indexOf(u"committed "_s + url);
    const qsizetype complete = events.indexOf(u"complete "_s + url);
    QVERIFY2(before >= 0 && before < committed && committed < complete,
             qPrintable(events.join(u'\n')));
    QVERIFY2(events.contains(u"title Информация о Воин"_s), qPrintable(events.join(u'\n')));

    // The history came back with it.
    window->view->back();
    QVERIFY(shows(*window, u"Ann"_s));
    window->view->forward();
    QVERIFY(shows(*window, u"Воин"_s));
}

void TestExtraViewSleep::testDomCallOnSleepingPageAnswers_data()
{
    QTest::addColumn<State>("sleep");
    QTest::addColumn<bool>("answersValue");
    // A discarded page has no document left to ask; a frozen one still has its own.
    QTest::newRow("discarded") << State::Discarded << false;
    QTest::newRow("frozen") << State::Frozen << true;
}

void TestExtraViewSleep::testDomCallOnSleepingPageAnswers()
{
    QFETCH(State, sleep);
    QFETCH(bool, answersValue);
    m_factory->extraViewSleep()->setSleepState(sleep);
    m_factory->extraViewSleep()->setAwakeWindows(1);
    std::unique_ptr<Window> window = open({u"Ann"_s});
    const std::unique_ptr<Window> newer = open({});
    QVERIFY(window && newer);
    window->window->showMinimized();
    QVERIFY(waitUntil([&] { return window->page()->lifecycleState() == sleep; }));

    bool answered = false;
    DomResult<QString> body = DomResult<QString>::success({});
    window->browser->bodyHtml(FrameRef::top(), [&](const DomResult<QString> &result) {
        answered = true;
        body = result;
    });
    QVERIFY(waitUntil([&] { return answered; }));
    QCOMPARE(body.ok(), answersValue);
    if (answersValue)
        QVERIFY(body.value().contains(u"Ann"_s));
    else
        QCOMPARE(body.error(), DomError::notLoaded(FrameRef::top()));

    window->window->showNormal();
    QVERIFY(shows(*window, u"Ann"_s));
}

void TestExtraViewSleep::testOnlyRecentWindowsStayAwake()
{
    std::unique_ptr<Window> first = open({u"Ann"_s});
    std::unique_ptr<Window> second = open({u"Bob"_s});
    QVERIFY(first && second);
    QVERIFY(!first->asleep() && !second->asleep());

    std::unique_ptr<Window> third = open({u"Grey"_s});
    QVERIFY(third);
    QVERIFY(waitUntil([&] { return first->asleep(); }));
    QVERIFY(!second->asleep() && !third->asleep());

    // Raised again, the oldest wakes on its page, and the next oldest falls asleep instead.
    first->window->raise();
    first->window->activateWindow();
    QVERIFY(shows(*first, u"Ann"_s));
    QVERIFY(waitUntil([&] { return second->asleep(); }));
    QVERIFY(!third->asleep());

    // A shown window wakes too, and one that is closed leaves the count.
    third.reset();
    second->window->hide();
    second->window->show();
    QVERIFY(shows(*second, u"Bob"_s));
    QVERIFY(!first->asleep());
}

void TestExtraViewSleep::testRecentWindowKeepsItsPageAway_data()
{
    QTest::addColumn<Away>("away");
    QTest::newRow("minimised") << Away::Minimised;
    QTest::newRow("hidden") << Away::Hidden;
}

void TestExtraViewSleep::testRecentWindowKeepsItsPageAway()
{
    // The only extra window, a reply half typed into its form.
    QFETCH(Away, away);
    const Field login{-1, u"login"_s, u"login"_s};
    std::unique_ptr<Window> window = open({});
    QVERIFY(window && loadUrl(*window, frontPageUrl()));
    QVERIFY(type(*window, login, u"half a reply"_s));
    int loads = 0;
    connect(window->page(), &QWebEnginePage::loadStarted, window->window.get(), [&] { ++loads; });
    const qsizetype requests = requestsFor(frontPageUrl());

    goAway(*window->window, away);
    letPolicyAct();
    QVERIFY(!window->asleep());
    comeBack(*window->window, away);
    QVERIFY(holds(*window, login, u"half a reply"_s));
    QCOMPARE(loads, 0);
    QCOMPARE(requestsFor(frontPageUrl()), requests);
}

void TestExtraViewSleep::testOnlyWindowsBeyondAllowanceSleepAway_data()
{
    QTest::addColumn<Away>("away");
    QTest::newRow("minimised") << Away::Minimised;
    QTest::newRow("hidden") << Away::Hidden;
}

void TestExtraViewSleep::testOnlyWindowsBeyondAllowanceSleepAway()
{
    // Three windows away at once, as the tray takes them, two of them allowed awake.
    QFETCH(Away, away);
    std::unique_ptr<Window> oldest = open({u"Ann"_s});
    std::unique_ptr<Window> middle = open({u"Bob"_s});
    std::unique_ptr<Window> newest = open({u"Grey"_s});
    QVERIFY(oldest && middle && newest);
    const qsizetype requests = requestsFor(infoUrl(u"Grey"_s));
    for (Window *window : {oldest.get(), middle.get(), newest.get()})
        goAway(*window->window, away);

    QVERIFY(waitUntil([&] { return oldest->page()->lifecycleState() == State::Discarded; }));
    letPolicyAct();
    QVERIFY(!middle->asleep());
    QVERIFY(!newest->asleep());
    comeBack(*newest->window, away);
    QVERIFY(shows(*newest, u"Grey"_s));
    QCOMPARE(requestsFor(infoUrl(u"Grey"_s)), requests);
}

void TestExtraViewSleep::testBackFromTheTrayInAnyOrder_data()
{
    // The order the windows are shown again in; the tray shows them as they were stacked, but
    // showing alone must not rank them.
    QTest::addColumn<QList<int>>("order");
    QTest::newRow("oldest first") << QList<int>{0, 1, 2};
    QTest::newRow("newest first") << QList<int>{2, 1, 0};
    QTest::newRow("mixed") << QList<int>{1, 0, 2};
}

void TestExtraViewSleep::testBackFromTheTrayInAnyOrder()
{
    // Three windows, two allowed awake: the oldest sleeps. All hidden, as the tray takes them,
    // and shown again: the same two keep their pages, none loads again, the oldest sleeps on.
    QFETCH(QList<int>, order);
    const QStringList nicks{u"Ann"_s, u"Bob"_s, u"Grey"_s};
    std::vector<std::unique_ptr<Window>> windows;
    for (const QString &nick : nicks) {
        windows.push_back(open({nick}));
        QVERIFY(windows.back());
    }
    QVERIFY(waitUntil([&] { return windows[0]->asleep(); }));
    QList<qsizetype> requests;
    for (const QString &nick : nicks)
        requests.append(requestsFor(infoUrl(nick)));
    for (const auto &window : windows)
        window->window->hide();
    letPolicyAct();
    // Each window may be active for a moment as it shows; the one in front is activated last.
    for (int index : order)
        windows[size_t(index)]->window->show();
    windows[2]->window->activateWindow();
    letPolicyAct();

    QVERIFY(windows[0]->asleep());
    QVERIFY(!windows[1]->asleep());
    QVERIFY(!windows[2]->asleep());
    for (qsizetype i = 0; i < nicks.size(); ++i)
        QCOMPARE(requestsFor(infoUrl(nicks[i])), requests[i]);
    QVERIFY(shows(*windows[2], u"Grey"_s));

    // The player brings the oldest to the front: it wakes on its page.
    windows[0]->window->activateWindow();
    QVERIFY(shows(*windows[0], u"Ann"_s));
}

void TestExtraViewSleep::testEditedPageIsNeverDiscarded_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("frame");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("byKeys");   // typed by the player, else set by the page's own script
    QTest::addColumn<bool>("leftPage"); // the window went on to another page since
    QTest::addColumn<State>("sleep");
    const QString front = frontPageUrl();
    const QString game = m_sim.cityUrl(u"capital"_s);
    // Frozen, the page keeps the text; discarded, it would load again without it.
    QTest::newRow("typed") << front << -1 << u"login"_s << u"login"_s << true << false
                           << State::Frozen;
    QTest::newRow("typed in a frame")
        << game << 7 << u"f1"_s << u"text"_s << true << false << State::Frozen;
    QTest::newRow("set by the page")
        << front << -1 << u"login"_s << u"login"_s << false << false << State::Discarded;
    QTest::newRow("typed, page left")
        << front << -1 << u"login"_s << u"login"_s << true << true << State::Discarded;
}

void TestExtraViewSleep::testEditedPageIsNeverDiscarded()
{
    QFETCH(QString, url);
    QFETCH(int, frame);
    QFETCH(QString, form);
    QFETCH(QString, field);
    QFETCH(bool, byKeys);
    QFETCH(bool, leftPage);
    QFETCH(State, sleep);
    m_factory->extraViewSleep()->setAwakeWindows(1);
    const Field edited{frame, form, field};
    std::unique_ptr<Window> window = open({});
    QVERIFY(window && loadUrl(*window, url));
    if (byKeys) {
        QVERIFY(type(*window, edited, u"half a reply"_s));
    } else {
        // As a page's script fills a field and tells its own listeners.
        window->page()->runJavaScript(
            u"var field = %1; field.value = 'half a reply';"
            u"field.dispatchEvent(new Event('input', {bubbles: true}));"
            u"field.dispatchEvent(new Event('change', {bubbles: true}));"_s.arg(edited.element()));
        QVERIFY(holds(*window, edited, u"half a reply"_s));
    }
    if (leftPage)
        QVERIFY(load(*window, u"Ann"_s));

    // A newer window pushes it out of use.
    const std::unique_ptr<Window> newer = open({});
    QVERIFY(newer);
    QVERIFY(waitUntil([&] { return window->page()->lifecycleState() == sleep; }));
    letPolicyAct();
    QCOMPARE(window->page()->lifecycleState(), sleep);
    if (sleep != State::Frozen)
        return;

    // Raised again, it comes back as it was, without a load.
    int loads = 0;
    connect(window->page(), &QWebEnginePage::loadStarted, window->window.get(), [&] { ++loads; });
    window->window->activateWindow();
    QVERIFY(waitUntil([&] { return !window->asleep(); }));
    QVERIFY(holds(*window, edited, u"half a reply"_s));
    QCOMPARE(loads, 0);
}

void TestExtraViewSleep::testLoadOutOfUseFinishesBeforeSleep()
{
    m_factory->extraViewSleep()->setAwakeWindows(1);
    std::unique_ptr<Window> older = open({u"Ann"_s});
    QVERIFY(older);
    // Asked to load just as a newer window pushes it out of use: the load is not cut short.
    const QString url = infoUrl(u"Tarman"_s);
    bool loaded = false;
    connect(older->browser.get(), &Browser::documentComplete, older->window.get(),
            [&](const QString &completed) { loaded = loaded || completed == url; });
    older->browser->navigate(QUrl::fromEncoded(url.toLatin1()));
    std::unique_ptr<Window> newer = open({u"Bob"_s});
    QVERIFY(newer);
    QVERIFY(waitUntil([&] { return loaded; }));
    QVERIFY(waitUntil([&] { return older->asleep(); }));

    older->window->activateWindow();
    QVERIFY(shows(*older, u"Tarman"_s));
}

void TestExtraViewSleep::testNavigateWhileAsleep_data()
{
    QTest::addColumn<State>("sleep");
    // Frozen is also how a page holding the player's edits sleeps.
    QTest::newRow("discarded") << State::Discarded;
    QTest::newRow("frozen") << State::Frozen;
}

void TestExtraViewSleep::testNavigateWhileAsleep()
{
    QFETCH(State, sleep);
    m_factory->extraViewSleep()->setSleepState(sleep);
    m_factory->extraViewSleep()->setAwakeWindows(1);
    std::unique_ptr<Window> window = open({u"Ann"_s});
    const std::unique_ptr<Window> newer = open({});
    QVERIFY(window && newer);
    window->window->showMinimized();
    QVERIFY(waitUntil([&] { return window->page()->lifecycleState() == sleep; }));

    // The window's own navigation reaches the page, which sleeps again once it has loaded.
    QVERIFY(load(*window, u"Chaos"_s));
    QVERIFY(waitUntil([&] { return window->asleep(); }));
    window->window->showNormal();
    QVERIFY(shows(*window, u"Chaos"_s));
    window->view->back();
    QVERIFY(shows(*window, u"Ann"_s));
}

void TestExtraViewSleep::testNavigateOnLoadOutOfUse()
{
    // The next page asked for the moment the last one has loaded, before the engine has told
    // the load's end: the page must stay awake for it.
    m_factory->extraViewSleep()->setAwakeWindows(1);
    std::unique_ptr<Window> window = open({});
    const std::unique_ptr<Window> newer = open({});
    QVERIFY(window && newer);
    window->window->showMinimized();
    const QString next = infoUrl(u"Bob"_s);
    bool loaded = false;
    connect(window->browser.get(), &Browser::documentComplete, window->window.get(),
            [&](const QString &url) {
                if (url == infoUrl(u"Ann"_s))
                    window->browser->navigate(QUrl::fromEncoded(next.toLatin1()));
                loaded = loaded || url == next;
            });
    window->browser->navigate(QUrl::fromEncoded(infoUrl(u"Ann"_s).toLatin1()));
    QVERIFY(waitUntil([&] { return loaded; }));
    window->window->showNormal();
    QVERIFY(shows(*window, u"Bob"_s));
}

void TestExtraViewSleep::testMainViewAndHiddenBrowsersNeverSleep()
{
    m_factory->extraViewSleep()->setAwakeWindows(1);
    std::unique_ptr<Window> main = open({u"Ann"_s}, false);
    std::unique_ptr<WebEngineBrowser> hidden(m_factory->create());
    Window hiddenWindow{std::move(hidden), nullptr, nullptr};
    QVERIFY(main && load(hiddenWindow, u"Bob"_s));
    main->window->showMinimized();

    // Two extra windows, the older of which sleeps: the policy has acted.
    std::unique_ptr<Window> older = open({u"Grey"_s});
    std::unique_ptr<Window> newer = open({u"Chaos"_s});
    QVERIFY(older && newer);
    QVERIFY(waitUntil([&] { return older->asleep(); }));
    QVERIFY(!main->asleep());
    QVERIFY(!hiddenWindow.asleep());
}

int main(int argc, char *argv[])
{
    WebEngineTestApplication app(argc, argv);
    TestExtraViewSleep test(app.storageDir());
    return QTest::qExec(&test, argc, argv);
}

#include "TestExtraViewSleep.moc"
