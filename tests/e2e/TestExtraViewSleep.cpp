// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The pages of extra windows sleep while their windows are out of use and come back as they
// were; the main view and the hidden browsers never sleep.
#include "browser/DomError.h"
#include "browser/webengine/ExtraViewSleep.h"
#include "browser/webengine/WebEngineBrowser.h"
#include "browser/webengine/WebEngineBrowserFactory.h"
#include "browser/webengine/WebEngineSetup.h"
#include "browser/webengine/WebPage.h"
#include "gamesim/GameSim.h"
#include "gamesite/GameUrlText.h"
#include "support/EventLoopWait.h"
#include "support/WebEngineTestEnvironment.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWebEngineView>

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

} // namespace

class TestExtraViewSleep : public QObject {
    Q_OBJECT

public:
    explicit TestExtraViewSleep(const QString &storageDir) : m_storageDir(storageDir) {}

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void testMinimisedWindowSleepsAndComesBackWhole();
    void testDomCallOnSleepingPageAnswers_data();
    void testDomCallOnSleepingPageAnswers();
    void testOnlyRecentWindowsStayAwake();
    void testLoadOutOfUseFinishesBeforeSleep();
    void testNavigateWhileAsleep();
    void testNavigateOnLoadOutOfUse();
    void testMainViewAndHiddenBrowsersNeverSleep();

private:
    QString infoUrl(const QString &nick) const;
    // A top-level window holding a view of `extra` kind, shown, on the information page of
    // each nick in turn.
    std::unique_ptr<Window> open(const QStringList &nicks, bool extra = true);
    bool load(Window &window, const QString &nick);
    // The window shows the page of `nick`, awake: address, title and body.
    bool shows(Window &window, const QString &nick);

    QString m_storageDir;
    gamesim::GameSim m_sim;
    std::unique_ptr<WebEngineBrowserFactory> m_factory;
};

QString TestExtraViewSleep::infoUrl(const QString &nick) const
{
    return QString::fromLatin1(GameUrlText::toUrl(m_sim.cityUrl(u"capital"_s) + u"inf.pl?login="_s +
                                                  GameUrlText::encodeValue(nick))
                                   .toEncoded());
}

bool TestExtraViewSleep::load(Window &window, const QString &nick)
{
    const QString url = infoUrl(nick);
    bool loaded = false;
    QObject context;
    connect(window.browser.get(), &Browser::documentComplete, &context,
            [&](const QString &completed) { loaded = loaded || completed == url; });
    window.browser->navigate(QUrl::fromEncoded(url.toLatin1()));
    return waitUntil([&] { return loaded; });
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
    QVERIFY2(m_sim.start(), qPrintable(m_sim.error()));
    m_factory = std::make_unique<WebEngineBrowserFactory>(m_storageDir);
}

void TestExtraViewSleep::cleanupTestCase()
{
    m_factory.reset();
}

void TestExtraViewSleep::init()
{
    m_factory->extraViewSleep()->setAwakeWindows(2);
    m_factory->extraViewSleep()->setSleepState(State::Discarded);
}

void TestExtraViewSleep::testMinimisedWindowSleepsAndComesBackWhole()
{
    std::unique_ptr<Window> window = open({u"Ann"_s, u"Воин"_s});
    QVERIFY(window);
    QVERIFY(shows(*window, u"Воин"_s));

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
    std::unique_ptr<Window> window = open({u"Ann"_s});
    QVERIFY(window);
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

void TestExtraViewSleep::testNavigateWhileAsleep()
{
    std::unique_ptr<Window> window = open({u"Ann"_s});
    QVERIFY(window);
    window->window->showMinimized();
    QVERIFY(waitUntil([&] { return window->asleep(); }));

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
    std::unique_ptr<Window> window = open({});
    QVERIFY(window);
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
    WebEngineTestEnvironment::prepare();
    WebEngineSetup::beforeApplication();
    const QTemporaryDir storage; // outlives the application, and so the engine's last writes
    QApplication app(argc, argv);
    TestExtraViewSleep test(storage.path());
    return QTest::qExec(&test, argc, argv);
}

#include "TestExtraViewSleep.moc"
