// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The chat journal over QtWebEngine and the local game world: the lines the world writes into
// the chat frame land in the journal once each, in order, the program's own marked; the panel
// finds them; a private line to the player while the window is not in front reaches the
// desktop's notification service (one of the test's own, on a bus of its own), and a click on
// the notice brings the window back.

#include "WebEngineTestApplication.h"
#include "WorldFixture.h"
#include "app/ChatJournalFeature.h"
#include "app/MainWindow.h"
#include "chat/ChatSender.h"
#include "chatjournal/ChatJournalPanel.h"
#include "chatjournal/JournalStore.h"
#include "gamesim/GameSim.h"
#include "support/EventLoopWait.h"
#include "support/FakeNotificationService.h"
#include "support/PrivateSessionBus.h"
#include "tray/RestorePasswordWindow.h"
#include "tray/TrayMode.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

class TestChatJournalWebEngine : public QObject, private WorldFixture {
    Q_OBJECT

public:
    TestChatJournalWebEngine(const QString &storageDir, PrivateSessionBus &bus)
        : WorldFixture(storageDir), m_bus(bus)
    {}

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void testLinesLandInTheJournalOnceInOrder();
    void testPrivateLineWhileAwayIsANotice();
    void testNoticeInTheTrayAsksThePassword();
    void testPanelFindsALine();
    void testJournalOutlivesTheWindow();

private:
    // The journal's lines, oldest first.
    QList<JournalLine> journalLines() const;

    PrivateSessionBus &m_bus;
    std::unique_ptr<FakeNotificationService> m_service;
};

QList<JournalLine> TestChatJournalWebEngine::journalLines() const
{
    const auto found = m_window->chatJournal()->journal().search(JournalQuery{}, 0, 1000);
    if (!found.ok())
        return {};
    QList<JournalLine> lines = found.value();
    std::reverse(lines.begin(), lines.end());
    return lines;
}

void TestChatJournalWebEngine::initTestCase()
{
    QVERIFY2(m_bus.isRunning(), qPrintable(m_bus.errorString()));
    m_service = std::make_unique<FakeNotificationService>(m_bus.connection(u"service"_s));
    QVERIFY(m_service->isRegistered());

    gamesim::World world = m_sim.world();
    world.chatPollMilliseconds = 200;
    m_sim.setWorld(world);
    QVERIFY2(startWorld(), qPrintable(m_sim.error()));
    QVERIFY(writeConfig());
    logIn();
    QVERIFY(m_window);
}

void TestChatJournalWebEngine::cleanupTestCase()
{
    closeBrowsers();
}

void TestChatJournalWebEngine::testLinesLandInTheJournalOnceInOrder()
{
    // The chat frame polls the world: lines said before it watched would not be seen as new.
    // The world escapes what players type, so markup reaches the journal as the text shown.
    QTest::qWait(500);
    m_sim.say(u"Bob"_s, u"первая строка <b>не жирная</b>"_s);
    m_sim.say(u"Cat"_s, u"private [Ann] тайное слово"_s);
    m_sim.say(u"Cat"_s, u"private [Bob] не для Ann"_s);
    QVERIFY(waitUntil([&] { return journalLines().size() >= 2; }));
    m_window->chatSender()->sendChatLine(u"моя строка"_s, ChatRoute::ChatFrame);
    QVERIFY(waitUntil([&] { return journalLines().size() >= 3; }));
    m_sim.say(u"Bob"_s, u"последняя"_s);
    QVERIFY(waitUntil([&] { return journalLines().size() >= 4; }));
    QTest::qWait(1500); // nothing more, nothing twice

    const QList<JournalLine> lines = journalLines();
    QStringList texts;
    QList<bool> ours;
    for (const JournalLine &line : lines) {
        texts.append(line.text);
        ours.append(line.ours);
        QCOMPARE(line.character, u"Ann"_s);
        QCOMPARE(line.city, u"capital"_s);
    }
    QCOMPARE(texts, (QStringList{u"Bob: первая строка <b>не жирная</b>"_s,
                                 u"[Cat] private [Ann] тайное слово"_s, u"Ann: моя строка"_s,
                                 u"Bob: последняя"_s}));
    QCOMPARE(ours, (QList<bool>{false, false, true, false}));
    QVERIFY(lines[1].isPrivate);
    QCOMPARE(lines[1].sender, u"Cat"_s);
    QCOMPARE(lines[1].recipient, u"Ann"_s);
}

void TestChatJournalWebEngine::testPrivateLineWhileAwayIsANotice()
{
    const int before = m_service->notifyCount();
    m_window->showMinimized();
    QVERIFY(waitUntil([&] { return m_window->isMinimized(); }));
    m_sim.say(u"Cat"_s, u"private [Ann] ты тут? <i>&</i>"_s);
    QVERIFY(waitUntil([&] { return m_service->notifyCount() > before; }));
    const FakeNotificationService::Notification notice = m_service->notifications().last();
    QCOMPARE(notice.summary, u"Cat"_s);
    QVERIFY2(notice.body.contains(u"ты тут? <i>&</i>"_s), qPrintable(notice.body));
    QVERIFY(notice.actions.contains(u"default"_s));

    m_service->invokeAction(notice.id, u"default"_s);
    QVERIFY(waitUntil([&] { return !m_window->isMinimized() && m_window->isVisible(); }));
}

void TestChatJournalWebEngine::testNoticeInTheTrayAsksThePassword()
{
    TrayMode &tray = *m_window->trayMode();
    m_window->setTrayAvailable(true); // the offscreen desktop has no notification area
    m_window->findChild<QCheckBox *>(u"minimizeToTray"_s)->setChecked(true);
    m_window->findChild<QLineEdit *>(u"restorePassword"_s)->setText(u"пароль"_s);
    m_window->showMinimized();
    QVERIFY(waitUntil([&] { return tray.inTray(); }));

    const int before = m_service->notifyCount();
    m_sim.say(u"Bob"_s, u"private [Ann] ты в трее?"_s);
    QVERIFY(waitUntil([&] { return m_service->notifyCount() > before; }));
    const FakeNotificationService::Notification notice = m_service->notifications().last();
    // Behind the restore password, it tells no one at the desk who wrote or what.
    QCOMPARE(notice.summary, u"Личное сообщение"_s);
    QCOMPARE(notice.body, QString());
    QCOMPARE(notice.replacesId, 0u); // the last notice was clicked: this one is new

    // The click opens the password window, not the program.
    m_service->invokeAction(notice.id, u"default"_s);
    QVERIFY(waitUntil([&] { return tray.passwordWindow().isVisible(); }));
    QVERIFY(tray.inTray());
    QVERIFY(m_window->isHidden());
    auto *password = tray.passwordWindow().findChild<QLineEdit *>(u"password"_s);
    for (const QChar c : u"пароль"_s)
        QTest::sendKeyEvent(QTest::Click, password, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QVERIFY(waitUntil([&] { return !tray.inTray() && m_window->isVisible(); }));
    m_window->findChild<QCheckBox *>(u"minimizeToTray"_s)->setChecked(false);
}

void TestChatJournalWebEngine::testPanelFindsALine()
{
    m_window->findChild<QAction *>(u"journalAction"_s)->trigger();
    auto *panel = m_window->findChild<ChatJournalPanel *>();
    QVERIFY(panel && panel->isVisible());
    auto *search = panel->findChild<QLineEdit *>(u"journalSearch"_s);
    search->setText(u"тайное"_s);
    QTest::keyClick(search, Qt::Key_Return);
    auto *results = panel->findChild<QTableView *>(u"journalResults"_s);
    QVERIFY(waitUntil([&] { return results->model()->rowCount() == 1; }));
    QAbstractItemModel *model = results->model();
    bool found = false;
    for (int column = 0; column < model->columnCount(); ++column)
        found = found ||
                model->index(0, column).data().toString() == u"[Cat] private [Ann] тайное слово"_s;
    QVERIFY(found);
}

void TestChatJournalWebEngine::testJournalOutlivesTheWindow()
{
    m_sim.say(u"Bob"_s, u"перед закрытием"_s);
    QVERIFY(waitUntil([&] {
        const auto lines = journalLines();
        return !lines.isEmpty() && lines.last().text == u"Bob: перед закрытием"_s;
    }));
    m_window->close();
    m_window.reset();

    const QString path = configDir() + ChatJournalFeature::journalFileName();
    QCOMPARE(QFile::permissions(path) &
                 (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
             QFile::Permissions());
    JournalStore store(path);
    QVERIFY(store.open().ok());
    const auto found = store.search(JournalQuery{u"закрытием"_s}, 0, 10);
    QVERIFY(found.ok());
    QCOMPARE(found.value().size(), 1);
    store.close();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"check"_s);
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery check(db);
        QVERIFY(check.exec(u"PRAGMA integrity_check"_s) && check.next());
        QCOMPARE(check.value(0).toString(), u"ok"_s);
    }
    QSqlDatabase::removeDatabase(u"check"_s);
}

int main(int argc, char *argv[])
{
    WebEngineTestApplication app(argc, argv);
    if (!PrivateSessionBus::available()) {
        qWarning("dbus-daemon is not installed: scripts/setup.sh installs it");
        return 1;
    }
    // The program's notices go to the test's own bus, and its service.
    PrivateSessionBus bus;
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());
    TestChatJournalWebEngine test(app.storageDir(), bus);
    return QTest::qExec(&test, argc, argv);
}

#include "TestChatJournalWebEngine.moc"
