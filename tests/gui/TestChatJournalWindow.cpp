// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The chat journal inside the main window, over a fake game browser: the chat frame's lines
// reach the journal, a journal switched off or one that cannot be opened keeps nothing and
// leaves the window going, and private lines to the character become notices only while the
// window is away.

#include "MainWindowFixture.h"
#include "app/ChatJournalFeature.h"
#include "chatjournal/JournalSettingsFile.h"
#include "gamesite/GameFrames.h"
#include "gamesite/GameSession.h"
#include "notice/DesktopNotice.h"
#include "settings/OptionsRecord.h"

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
    void testNoticeOnlyWhileAway();

private:
    QString journalPath() const { return dir() + ChatJournalFeature::journalFileName(); }
    QStringList journalTexts() const;
};

QStringList TestChatJournalWindow::journalTexts() const
{
    const auto found = m_window->chatJournal()->journal().search(JournalQuery{}, 0, 100);
    QStringList texts;
    for (const JournalLine &line : found.value())
        texts.prepend(line.text);
    return found.ok() ? texts : QStringList{u"error: "_s + found.error()};
}

void TestChatJournalWindow::testChatLinesReachTheJournal()
{
    QVERIFY(openWindow());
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
    gameBrowser()->addLines(GameFrames::chatMessages(), {u"Bob: теперь да"_s});
    QCOMPARE(journalTexts(), QStringList{u"Bob: теперь да"_s});
}

void TestChatJournalWindow::testJournalThatCannotOpenIsToldOnce()
{
    QVERIFY(QDir().mkpath(journalPath())); // a folder where the journal should be
    QVERIFY(openWindow());
    QCOMPARE(m_errors->texts.size(), 1);
    QVERIFY2(m_errors->texts.first().contains(u"Журнал чата"_s),
             qPrintable(m_errors->texts.first()));
    gameBrowser()->addLines(GameFrames::chatMessages(), {u"Bob: привет"_s});
    m_window->chatJournal()->flush();
    QCOMPARE(m_errors->texts.size(), 1);
    QVERIFY(QFileInfo(journalPath()).isDir()); // left as it was
    m_errors->texts.clear();
}

void TestChatJournalWindow::testNoticeOnlyWhileAway()
{
    QVERIFY(openWindow());
    OptionsRecord &options = m_window->state().options;
    options.CharacterCount = 1;
    options.Logins[0].setText(u"Ann"_s);
    options.Passwords[0].setText(u"x"_s);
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
