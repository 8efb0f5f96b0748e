// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The chat journal inside the main window, over a fake game browser: the chat frame's lines
// reach the journal, the window does not wait for the journal to open, a journal switched off or
// one that cannot be opened keeps nothing and leaves the window going (and is tried again when
// switched on), and private lines to the character become notices only while the window is away.

#include "MainWindowFixture.h"
#include "app/ChatJournalFeature.h"
#include "chatjournal/JournalSettingsFile.h"
#include "chatjournal/JournalStore.h"
#include "gamesite/GameFrames.h"
#include "gamesite/GameSession.h"
#include "login/CharacterRoster.h"
#include "notice/DesktopNotice.h"
#include "settings/OptionsRecord.h"
#include "settings/TraySettings.h"
#include "support/EventLoopWait.h"
#include "tray/TrayMode.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestChatJournalWindow : public QObject, private MainWindowFixture {
    Q_OBJECT

private Q_SLOTS:
    void init() { setUpWindowFixture(); }
    void cleanup() { tearDownWindowFixture(); }
    void testChatLinesReachTheJournal();
    void testJournalOffKeepsNothing();
    void testJournalThatCannotOpenIsToldOnce();
    void testWindowDoesNotWaitForTheJournal();
    void testClosedBeforeTheJournalOpened();
    void testJournalTriedAgainWhenSwitchedOn();
    void testNoticeOnlyWhileAway();
    void testCharacterIsWhoPlays();
    void testNoticeWithoutServiceOrTrayAsksForAttention();
    void testNoticeBehindTheRestorePasswordTellsNothing();

private:
    QString journalPath() const { return dir() + ChatJournalFeature::journalFileName(); }
    ChatJournal &journal() const { return m_window->chatJournal()->journal(); }
    // Runs the event loop until the journal's open, which the window does not wait for, ends.
    bool waitForJournal() const
    {
        return waitUntil([this] { return !journal().isOpening(); });
    }
    QStringList journalTexts() const;
};

QStringList TestChatJournalWindow::journalTexts() const
{
    const auto found = journal().search(JournalQuery{}, 0, 100);
    QStringList texts;
    for (const JournalLine &line : found.value())
        texts.prepend(line.text);
    return found.ok() ? texts : QStringList{u"error: "_s + found.error()};
}

void TestChatJournalWindow::testChatLinesReachTheJournal()
{
    QVERIFY(openWindow());
    QVERIFY(waitForJournal());
    QCOMPARE(gameBrowser()->lineWatches(), QList<FrameRef>{GameFrames::chatMessages()});
    gameBrowser()->addLines(GameFrames::chatMessages(), {u"Bob: привет"_s, u"Cat: ку"_s});
    gameBrowser()->addLines(GameFrames::onlineList(), {u"не чат"_s}); // not watched
    QCOMPARE(journalTexts(), (QStringList{u"Bob: привет"_s, u"Cat: ку"_s}));
    QCOMPARE(QFile::permissions(journalPath()) &
                 ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
             QFile::Permissions());
}

void TestChatJournalWindow::testJournalOffKeepsNothing()
{
    JournalSettings off;
    off.enabled = false;
    QVERIFY(JournalSettingsFile::write(dir() + JournalSettingsFile::fileName(), off).ok());
    QVERIFY(openWindow());
    gameBrowser()->addLines(GameFrames::chatMessages(), {u"Bob: не записывать"_s});
    m_window->chatJournal()->flush();
    QVERIFY(!QFile::exists(journalPath()));

    // Switched on in the panel: kept from then on.
    control<QCheckBox>(u"journalEnabled"_s)->setChecked(true);
    QVERIFY(waitForJournal());
    gameBrowser()->addLines(GameFrames::chatMessages(), {u"Bob: теперь да"_s});
    QCOMPARE(journalTexts(), QStringList{u"Bob: теперь да"_s});
}

void TestChatJournalWindow::testJournalThatCannotOpenIsToldOnce()
{
    QVERIFY(QDir().mkpath(journalPath())); // a folder where the journal should be
    QVERIFY(openWindow());
    QVERIFY(waitForJournal());
    QCOMPARE(m_errors->texts.size(), 1);
    QVERIFY2(m_errors->texts.first().contains(u"Журнал чата"_s),
             qPrintable(m_errors->texts.first()));
    gameBrowser()->addLines(GameFrames::chatMessages(), {u"Bob: привет"_s});
    m_window->chatJournal()->flush();
    QCOMPARE(m_errors->texts.size(), 1);
    QVERIFY(QFileInfo(journalPath()).isDir()); // left as it was
    m_errors->texts.clear();
}

void TestChatJournalWindow::testWindowDoesNotWaitForTheJournal()
{
    {
        // A journal to check, and a line in it past the 90 days it keeps.
        JournalStore store(journalPath());
        QVERIFY(store.open().ok());
        JournalLine old;
        old.time = QDateTime::currentDateTime().addDays(-100);
        old.text = u"Bob: давнее"_s;
        JournalLine recent = old;
        recent.time = QDateTime::currentDateTime().addDays(-1);
        recent.text = u"Bob: вчерашнее"_s;
        QList<JournalLine> lines{old, recent};
        QVERIFY(store.insert(lines).ok());
    }
    m_browsers->browsers.clear();
    m_window = std::make_unique<MainWindow>(dir(), *m_browsers);
    // Built, and the journal not yet open: it opens while the window shows.
    QVERIFY(!journal().isOpen());
    gameBrowser()->addLines(GameFrames::chatMessages(), {u"Bob: пока журнал открывается"_s});
    QCOMPARE(journal().pendingCount(), 1);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QVERIFY(waitUntil([&] { return journal().isOpen(); }));
    QCOMPARE(journalTexts(), (QStringList{u"Bob: вчерашнее"_s, u"Bob: пока журнал открывается"_s}));
}

void TestChatJournalWindow::testClosedBeforeTheJournalOpened()
{
    m_browsers->browsers.clear();
    m_window = std::make_unique<MainWindow>(dir(), *m_browsers);
    QVERIFY(!journal().isOpen());
    gameBrowser()->addLines(GameFrames::chatMessages(), {u"Bob: на прощание"_s});
    m_window->show();
    m_window->close(); // at once: the end waits for the open, then writes
    JournalStore store(journalPath());
    QVERIFY(store.open().ok());
    const Result<QList<JournalLine>> kept = store.search({}, 0, 10);
    QVERIFY(kept.ok());
    QCOMPARE(kept.value().size(), 1);
    QCOMPARE(kept.value().first().text, u"Bob: на прощание"_s);
}

void TestChatJournalWindow::testJournalTriedAgainWhenSwitchedOn()
{
    QVERIFY(QDir().mkpath(journalPath())); // a folder where the journal should be
    QVERIFY(openWindow());
    QVERIFY(waitForJournal());
    QCOMPARE(m_errors->texts.size(), 1);
    auto *enabled = control<QCheckBox>(u"journalEnabled"_s);

    // Another setting changed: not tried again (an attempt would be under way at once).
    control<QCheckBox>(u"journalNotices"_s)->setChecked(false);
    QVERIFY(!journal().isOpening());

    // Switched off and on, the folder still there: tried again, and told again, once.
    enabled->setChecked(false);
    enabled->setChecked(true);
    QVERIFY(journal().isOpening());
    QVERIFY(waitForJournal());
    QCOMPARE(m_errors->texts.size(), 2);
    QVERIFY2(m_errors->texts.at(1).contains(u"Журнал чата"_s), qPrintable(m_errors->texts.at(1)));
    QVERIFY(!journal().isOpen());

    // The folder gone: the next switch on opens the journal, and it keeps lines again.
    QVERIFY(QDir(journalPath()).removeRecursively());
    enabled->setChecked(false);
    enabled->setChecked(true);
    QVERIFY(waitUntil([&] { return journal().isOpen(); }));
    gameBrowser()->addLines(GameFrames::chatMessages(), {u"Bob: снова пишется"_s});
    QCOMPARE(journalTexts(), QStringList{u"Bob: снова пишется"_s});
    QCOMPARE(m_errors->texts.size(), 2);
    m_errors->texts.clear();
}

void TestChatJournalWindow::testNoticeOnlyWhileAway()
{
    QVERIFY(openWindow());
    QVERIFY(CharacterRoster::add(m_window->state().options, u"Ann"_s, u"x"_s, QString()));
    m_window->logIn(0); // Ann plays
    // The test's bus has no notification service: every notice goes to the fallback.
    QStringList shown;
    m_window->desktopNotice()->setFallback([&](const QString &title, const QString &body) {
        shown.append(title + u" | "_s + body);
        return true;
    });
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    gameBrowser()->addLines(GameFrames::chatMessages(), {u"[Bob] private [Ann] при окне"_s});
    QTest::qWait(100);
    QCOMPARE(shown, QStringList());

    m_window->showMinimized();
    QVERIFY(QTest::qWaitFor([&] { return m_window->isMinimized(); }));
    gameBrowser()->addLines(GameFrames::chatMessages(),
                            {u"[Bob] private [Cat] не ей"_s, u"Bob: всем"_s,
                             u"[Ann] private [Bob] своя"_s, u"[Bob] private [ann] <b>тсс</b>"_s});
    QTRY_COMPARE(shown, QStringList{u"Bob | <b>тсс</b>"_s});

    // Switched off in the panel, however the box was changed: nothing more.
    control<QCheckBox>(u"journalNotices"_s)->setChecked(false);
    QVERIFY(!m_window->chatJournal()->settings().notices);
    QVERIFY(!JournalSettingsFile::read(dir() + JournalSettingsFile::fileName()).value().notices);
    gameBrowser()->addLines(GameFrames::chatMessages(), {u"[Bob] private [Ann] ещё"_s});
    QTest::qWait(100);
    QCOMPARE(shown.size(), 1);
}

void TestChatJournalWindow::testCharacterIsWhoPlays()
{
    // Logged in from the menu as Ann, then out to the game's front page, then in again by hand
    // through the game's own form: from then on nobody is known to play.
    QVERIFY(openWindow());
    QVERIFY(waitForJournal());
    QVERIFY(CharacterRoster::add(m_window->state().options, u"Ann"_s, u"x"_s, QString()));
    QStringList shown;
    m_window->desktopNotice()->setFallback([&](const QString &title, const QString &body) {
        shown.append(title + u" | "_s + body);
        return true;
    });
    m_window->showMinimized();
    QVERIFY(QTest::qWaitFor([&] { return m_window->isMinimized(); }));
    const auto say = [&](const QString &line) {
        gameBrowser()->addLines(GameFrames::chatMessages(), {line});
        const auto found = journal().search(JournalQuery{}, 0, 1);
        return found.ok() && !found.value().isEmpty() ? found.value().first().character
                                                      : u"(none)"_s;
    };

    m_window->logIn(0);
    gameBrowser()->flush();
    QCOMPARE(say(u"[Bob] private [Ann] тебе"_s), u"Ann"_s);
    QTRY_COMPARE(shown, QStringList{u"Bob | тебе"_s});

    gameBrowser()->navigate(m_window->endpoints().frontPageUrl()); // the game's "Выход"
    gameBrowser()->flush();
    QCOMPARE(say(u"[Bob] private [Ann] после выхода"_s), QString());
    const GameEndpoints::LoginPost byHand =
        m_window->endpoints().loginPost(u"Cat"_s, u"y"_s, u"capital"_s);
    gameBrowser()->navigatePost(byHand.url, byHand.body, byHand.headers);
    gameBrowser()->flush();
    QCOMPARE(say(u"[Bob] private [Ann] не ей"_s), QString());
    QTest::qWait(100);
    QCOMPARE(shown.size(), 1);
    m_window->showNormal();
}

void TestChatJournalWindow::testNoticeWithoutServiceOrTrayAsksForAttention()
{
    // The test's bus has no notification service, and the desktop no tray: the taskbar entry
    // asks for attention instead.
    QVERIFY(openWindow());
    m_window->setTrayAvailable(false);
    int asked = 0;
    m_window->setAttentionRequest([&asked] { ++asked; });
    QVERIFY(CharacterRoster::add(m_window->state().options, u"Ann"_s, u"x"_s, QString()));
    m_window->logIn(0);
    m_window->showMinimized();
    QVERIFY(QTest::qWaitFor([&] { return m_window->isMinimized(); }));
    gameBrowser()->addLines(GameFrames::chatMessages(), {u"[Bob] private [Ann] ау"_s});
    QTRY_COMPARE(asked, 1);
    m_window->showNormal();
}

void TestChatJournalWindow::testNoticeBehindTheRestorePasswordTellsNothing()
{
    OptionsRecord guarded = OptionsRecord::defaults();
    TraySettings(guarded).setMinimizeToTray(true);
    TraySettings(guarded).setRestorePassword(u"тайна"_s);
    QVERIFY(CharacterRoster::add(guarded, u"Ann"_s, u"x"_s, QString()));
    saveOptions(guarded);
    QVERIFY(openWindow());
    m_window->setTrayAvailable(true);
    QStringList shown;
    m_window->desktopNotice()->setFallback([&](const QString &title, const QString &body) {
        shown.append(title + u" | "_s + body);
        return true;
    });
    m_window->logIn(0);
    m_window->showMinimized();
    QTRY_VERIFY(m_window->trayMode()->inTray());
    gameBrowser()->addLines(GameFrames::chatMessages(), {u"[Bob] private [Ann] код 1234"_s});
    QTRY_COMPARE(shown, QStringList{u"Личное сообщение | "_s});
    m_window->trayMode()->restoreFromTray();
}

int main(int argc, char *argv[])
{
    // Notices go nowhere but to the test's fallback, whatever bus the desktop running the
    // tests has.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/vatrel-test-bus");
    QApplication app(argc, argv);
    TestChatJournalWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestChatJournalWindow.moc"
