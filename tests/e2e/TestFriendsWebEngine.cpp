// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Character information, fight analysis and the friends list over QtWebEngine and the local
// game world, driven as a player drives them: F8 on a typed chat line, the search box, a
// friend added, addressed in the chat, opened by a double click, and kept across a restart.
#include "WebEngineTestApplication.h"
#include "WorldFixture.h"
#include "app/MainWindow.h"
#include "browser/Browser.h"
#include "extrawindows/ExtraBrowserWindow.h"
#include "extrawindows/ExtraWindows.h"
#include "extrawindows/WindowEntry.h"
#include "friends/FriendsFile.h"
#include "friends/FriendsPanel.h"
#include "gamesim/GameSim.h"
#include "gamesite/GameFrames.h"
#include "support/EventLoopWait.h"
#include "support/FindControl.h"
#include "support/RecordingErrorReport.h"
#include "support/TestFiles.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace Qt::Literals::StringLiterals;

class TestFriendsWebEngine : public QObject, private WorldFixture {
    Q_OBJECT

public:
    explicit TestFriendsWebEngine(const QString &storageDir) : WorldFixture(storageDir) {}

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void testF8AnalysesAddressedPlayers();
    void testSearchBox();
    void testFriendAddressedInChat();
    void testDoubleClickOpensInformation();
    void testFriendsSurviveRestart();

private:
    ExtraWindows *windows() const { return m_window->extraWindows(); }
    template <typename Widget>
    Widget *control(const QString &name) const
    {
        return findControl<Widget>(m_window.get(), name);
    }
    QString entryText(int slot) const
    {
        const auto *entry = m_window->findChild<WindowEntry *>(u"entry%1"_s.arg(slot));
        return entry ? entry->text() : QString();
    }
    bool waitForTitle(int slot, const QString &title) const
    {
        return waitUntil([&] {
            return windows()->window(slot) && windows()->window(slot)->windowTitle() == title;
        });
    }
    // What the game's chat input holds, once it holds `expected`; the last value read otherwise.
    QString waitForChatInput(const QString &expected) const;
    // Types into the game's chat input as the player would have.
    bool typeInChat(const QString &text) const;
    void login();
    // The friends panel opened with its toolbar button, and a friend added through its panels.
    void addFriend(const QString &nick, const QString &description);

    std::unique_ptr<RecordingErrorReport> m_errors;
};

void TestFriendsWebEngine::initTestCase()
{
    QVERIFY2(startWorld(), qPrintable(m_sim.error()));
    QVERIFY(writeConfig());
}

void TestFriendsWebEngine::init()
{
    m_errors = std::make_unique<RecordingErrorReport>();
    login();
}

void TestFriendsWebEngine::login()
{
    logIn();
    QVERIFY(m_window);
    // The chat input is a frame of its own: it may complete after the top page.
    QVERIFY(typeInChat(QString()));
    m_sim.clearRecords();
}

void TestFriendsWebEngine::cleanup()
{
    if (m_window)
        m_window->close();
    m_window.reset();
    QFile::remove(configDir() + u"friends.vtl"_s);
    QVERIFY2(m_errors->texts.isEmpty(), qPrintable(m_errors->texts.join(u'\n')));
    m_errors.reset();
}

void TestFriendsWebEngine::cleanupTestCase()
{
    closeBrowsers();
}

QString TestFriendsWebEngine::waitForChatInput(const QString &expected) const
{
    QString value;
    waitUntil([&] {
        m_window->gameBrowser()->readField(GameFrames::chatInput(), GameFrames::chatForm(),
                                           GameFrames::chatTextField(),
                                           [&value](const DomResult<QString> &field) {
                                               if (field.ok())
                                                   value = field.value();
                                           });
        QTest::qWait(50);
        return value == expected;
    });
    return value;
}

bool TestFriendsWebEngine::typeInChat(const QString &text) const
{
    return waitUntil([&] {
        bool written = false;
        m_window->gameBrowser()->writeField(
            GameFrames::chatInput(), GameFrames::chatForm(), GameFrames::chatTextField(), text,
            [&written](const DomStatus &status) { written = status.ok(); });
        QTest::qWait(50);
        return written;
    });
}

void TestFriendsWebEngine::addFriend(const QString &nick, const QString &description)
{
    auto *friends = control<FriendsPanel>(u"friends"_s);
    if (!friends->isVisible())
        QTest::mouseClick(control<QToolButton>(u"friendsButton"_s), Qt::LeftButton);
    QVERIFY(friends->isVisible());
    QTest::mouseClick(control<QPushButton>(u"addFriend"_s), Qt::LeftButton);
    auto *nickEdit = control<QLineEdit>(u"newFriendNick"_s);
    QVERIFY(nickEdit->isVisible());
    nickEdit->setText(nick);
    control<QLineEdit>(u"newFriendDescription"_s)->setText(description);
    QTest::mouseClick(control<QPushButton>(u"newFriendAdd"_s), Qt::LeftButton);
    QVERIFY(!control<QWidget>(u"newFriend"_s)->isVisible());
}

void TestFriendsWebEngine::testF8AnalysesAddressedPlayers()
{
    QVERIFY(typeInChat(u"private [Foo] to [Bar] привет"_s));
    QTest::keyClick(m_window.get(), Qt::Key_F8);
    QVERIFY(waitForTitle(1, u"Foo - анализ боев"_s));
    QVERIFY(waitForTitle(2, u"Bar - анализ боев"_s));
    QCOMPARE(entryText(1), u"Foo - анализ"_s);
    QCOMPARE(entryText(2), u"Bar - анализ"_s); // the page's title leaves the label as it is
    QVERIFY(!windows()->window(3));
    QCOMPARE(m_sim.chatLines().size(), 0); // the line was read, not said
}

void TestFriendsWebEngine::testSearchBox()
{
    auto *box = control<QLineEdit>(u"nickSearch"_s);
    box->setFocus();
    QTest::keyClicks(box, u"Bob"_s);
    QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);
    QVERIFY(waitForTitle(1, u"Bob - анализ боев"_s));
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY(waitForTitle(2, u"Информация о Bob"_s));
    QCOMPARE(entryText(2), u"Bob"_s);
    QCOMPARE(box->text(), u"Bob"_s);
}

void TestFriendsWebEngine::testFriendAddressedInChat()
{
    addFriend(u"Bob"_s, u"друг"_s);
    QVERIFY(typeInChat(u"привет"_s));
    auto *list = control<QListWidget>(u"friendList"_s);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    control<FriendsPanel>(u"friends"_s)
        ->addressMenu()
        ->findChild<QAction *>(u"addressPrivately"_s)
        ->trigger();
    QCOMPARE(waitForChatInput(u"private [Bob] привет"_s), u"private [Bob] привет"_s);
    QVERIFY(waitUntil([&] { return !control<FriendsPanel>(u"friends"_s)->isVisible(); }));
    QTest::qWait(300);
    QCOMPARE(m_sim.chatLines().size(), 0); // put in front of the text, not sent
}

void TestFriendsWebEngine::testDoubleClickOpensInformation()
{
    addFriend(u"Bob"_s, u"друг"_s);
    auto *list = control<QListWidget>(u"friendList"_s);
    const QPoint at = list->visualItemRect(list->item(0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QVERIFY(!control<FriendsPanel>(u"friends"_s)->isVisible());
    QVERIFY(waitForTitle(1, u"Информация о Bob"_s));
    QCOMPARE(entryText(1), u"Bob"_s);
}

void TestFriendsWebEngine::testFriendsSurviveRestart()
{
    addFriend(u"Ann"_s, u"лекарь"_s);
    addFriend(u"Bob"_s, u"друг"_s);
    addFriend(u"Зоя"_s, u"торговка"_s);
    auto *list = control<QListWidget>(u"friendList"_s);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(1)).center());
    QTest::mouseClick(control<QPushButton>(u"deleteFriend"_s), Qt::LeftButton);

    m_window->close();
    m_window.reset();
    const QList<FriendEntry> kept{{u"Ann"_s, u"лекарь"_s}, {u"Зоя"_s, u"торговка"_s}};
    QCOMPARE(FriendsFile::parse(TestFiles::readAll(configDir() + u"friends.vtl"_s)).friends, kept);

    login();
    list = control<QListWidget>(u"friendList"_s);
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(1)->text(), u"Зоя"_s);
    QTest::mouseClick(control<QToolButton>(u"friendsButton"_s), Qt::LeftButton);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(1)).center());
    QCOMPARE(control<QLabel>(u"friendDescription"_s)->text(), u"торговка"_s);
}

int main(int argc, char *argv[])
{
    WebEngineTestApplication app(argc, argv);
    TestFriendsWebEngine test(app.storageDir());
    return QTest::qExec(&test, argc, argv);
}

#include "TestFriendsWebEngine.moc"
