// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The extra browser windows over QtWebEngine and the local game world, driven as a player
// drives them: the game's own "Инфо" pop-up, magic and an attack from an information window,
// full information, finished fights, closing from the bar.
#include "WebEngineTestApplication.h"
#include "WorldFixture.h"
#include "app/MainWindow.h"
#include "browser/Browser.h"
#include "extrawindows/ExtraBrowserWindow.h"
#include "extrawindows/ExtraWindows.h"
#include "extrawindows/InfoPageCommands.h"
#include "extrawindows/WindowEntry.h"
#include "gamesim/GameSim.h"
#include "gamesite/GameFrames.h"
#include "quickmagic/QuickMagic.h"
#include "settings/DisplaySettings.h"
#include "support/EventLoopWait.h"
#include "support/RecordingErrorReport.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace Qt::Literals::StringLiterals;

class TestExtraWindowsWebEngine : public QObject, private WorldFixture {
    Q_OBJECT

public:
    explicit TestExtraWindowsWebEngine(const QString &storageDir) : WorldFixture(storageDir) {}

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void testGameInfoButtonOpensExtraWindow();
    void testMagicAndAttackReachTheWorld();
    void testAlwaysFullInfo();
    void testFinishedFightsOnTheCharactersCity();

private:
    ExtraWindows *windows() const { return m_window->extraWindows(); }
    WindowEntry *entry(int number) const
    {
        return m_window->findChild<WindowEntry *>(u"entry%1"_s.arg(number));
    }
    // Waits for the window of `number` to show a page titled `title`.
    bool waitForTitle(int number, const QString &title) const
    {
        return waitUntil([&] {
            return windows()->window(number) && windows()->window(number)->windowTitle() == title;
        });
    }
    // Answers the window's question with OK.
    static bool confirm(ExtraBrowserWindow *window)
    {
        // The one on screen: an answered one may still wait for its deletion.
        QMessageBox *box = nullptr;
        const auto asked = [&] {
            for (QMessageBox *shown : window->findChildren<QMessageBox *>(u"confirm"_s)) {
                if (shown->isVisible())
                    box = shown;
            }
            return box != nullptr;
        };
        if (!waitUntil(asked))
            return false;
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        return true;
    }

    std::unique_ptr<RecordingErrorReport> m_errors;
};

void TestExtraWindowsWebEngine::initTestCase()
{
    QVERIFY2(startWorld(), qPrintable(m_sim.error()));
    QVERIFY(writeConfig());
}

// Ann logs in with one click; the test starts once the game's page has loaded.
void TestExtraWindowsWebEngine::init()
{
    m_errors = std::make_unique<RecordingErrorReport>();
    logIn();
    QVERIFY(m_window);
    m_sim.clearRecords();
}

void TestExtraWindowsWebEngine::cleanup()
{
    QList<QPointer<ExtraBrowserWindow>> open;
    for (int number : windows()->table().numbersInUse())
        open.append(windows()->window(number));
    // Closing the main window closes every extra window.
    m_window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QPointer<ExtraBrowserWindow> &window : open)
        QVERIFY(window.isNull());
    m_window.reset();
    QVERIFY2(m_errors->texts.isEmpty(), qPrintable(m_errors->texts.join(u'\n')));
    m_errors.reset();
}

void TestExtraWindowsWebEngine::cleanupTestCase()
{
    closeBrowsers();
}

void TestExtraWindowsWebEngine::testGameInfoButtonOpensExtraWindow()
{
    // The main page's "Инфо" button calls window.open: the page opens in an extra window.
    Browser *gameBrowser = m_window->gameBrowser();
    QList<FormElement> elements;
    QVERIFY(waitUntil([&] {
        gameBrowser->formElements(GameFrames::mainGame(),
                                  [&](const DomResult<QList<FormElement>> &found) {
                                      if (found.ok())
                                          elements = found.value();
                                  });
        QTest::qWait(50);
        return std::any_of(elements.cbegin(), elements.cend(),
                           [](const FormElement &e) { return e.name == u"info"_s; });
    }));
    const auto info = std::find_if(elements.cbegin(), elements.cend(),
                                   [](const FormElement &e) { return e.name == u"info"_s; });
    gameBrowser->clickElement(GameFrames::mainGame(), info->form, info->index, {});
    QVERIFY(waitForTitle(1, u"Информация о Ann"_s));
    QCOMPARE(entry(1)->text(), u"Ann"_s);
    QCOMPARE(entry(1)->toolTip(), u"Ann"_s);
    ExtraBrowserWindow *popup = windows()->window(1);
    QVERIFY(popup->findChild<QToolButton *>(u"magic"_s)->isVisible());
    QCOMPARE(popup->history().entries().size(), 1);
    QVERIFY(popup->history().entries().first().endsWith(u"/inf.pl?login=Ann"_s));
    // The game view stayed on the game.
    QVERIFY(!m_completed.join(u'\n').contains(u"inf.pl"_s));

    // "Закрыть" on its entry closes it.
    QPointer<ExtraBrowserWindow> closing = popup;
    windows()->closeEntryClick(1);
    QVERIFY(!entry(1));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(closing.isNull());
}

void TestExtraWindowsWebEngine::testMagicAndAttackReachTheWorld()
{
    QVERIFY(waitUntil([&] { return m_window->quickMagic()->table().magicCount() == 3; }));
    ExtraBrowserWindow *window = windows()->openInfoWindow(u"Bob"_s);
    QVERIFY(waitForTitle(1, u"Информация о Bob"_s));
    QCOMPARE(window->infoPageCommands()->targetNick(), u"Bob"_s);

    QTest::mouseClick(window->findChild<QToolButton *>(u"magic"_s), Qt::LeftButton);
    QMenu *magicMenu = window->infoPageCommands()->magicMenu();
    QVERIFY(magicMenu->isVisible());
    QAction *fire = magicMenu->actions().last();
    QCOMPARE(fire->text(), u"Огненный шар"_s);
    magicMenu->hide();
    fire->trigger();
    QVERIFY(confirm(window));
    QVERIFY(waitUntil([&] { return !m_sim.magicUses().isEmpty(); }));
    const gamesim::MagicUse use = m_sim.magicUses().first();
    QCOMPARE(use.speaker, u"Ann"_s);
    QCOMPARE(use.useValue, u"fire"_s);
    QCOMPARE(use.nValue, u"3"_s);
    QCOMPARE(use.param, u"Bob"_s);
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));

    magicMenu->actions().first()->trigger(); // "Напасть (цп)"
    QVERIFY(confirm(window));
    QVERIFY(waitUntil([&] { return !m_sim.attacks().isEmpty(); }));
    QCOMPARE(m_sim.attacks().first().speaker, u"Ann"_s);
    QCOMPARE(m_sim.attacks().first().target, u"Bob"_s);
}

void TestExtraWindowsWebEngine::testAlwaysFullInfo()
{
    DisplaySettings(m_window->state().options).setAlwaysFullInfo(true);
    m_sim.clearRequests();
    windows()->openInfoWindow(u"Bob"_s);
    QVERIFY(waitForTitle(1, u"Полная информация о Bob"_s));
    bool gamePageAsked = false;
    for (const gamesim::RecordedRequest &request : m_sim.requests())
        gamePageAsked = gamePageAsked || request.target.startsWith("/inf.pl");
    QVERIFY(!gamePageAsked);
    QVERIFY(windows()->window(1)->history().entries().first().contains(u"/inf.php?login=Bob"_s));
    // The window saves its settings.
    DisplaySettings(m_window->state().options).setAlwaysFullInfo(false);
}

void TestExtraWindowsWebEngine::testFinishedFightsOnTheCharactersCity()
{
    // Bob lives on sandcity; his information page on the capital says so.
    ExtraBrowserWindow *window = windows()->openInfoWindow(u"Bob"_s);
    QVERIFY(waitForTitle(1, u"Информация о Bob"_s));
    window->infoPageCommands()->infoMenu()->actions().at(1)->trigger(); // "Завершенные бои"
    QVERIFY(waitForTitle(2, u"Завершенные бои"_s));
    QVERIFY(windows()->window(2)->history().entries().first().startsWith(
        m_sim.cityUrl(u"sandcity"_s) + u"zayavka.pl?logs=1&filter=Bob"_s));
    QVERIFY(QFile::exists(configDir() + u"q.txt"_s));
}

int main(int argc, char *argv[])
{
    WebEngineTestApplication app(argc, argv);
    TestExtraWindowsWebEngine test(app.storageDir());
    return QTest::qExec(&test, argc, argv);
}

#include "TestExtraWindowsWebEngine.moc"
