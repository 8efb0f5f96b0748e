// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MainWindowFixture.h"
#include "extrawindows/ExtraBrowserWindow.h"
#include "extrawindows/ExtraWindows.h"
#include "extrawindows/WindowEntry.h"
#include "friends/FriendsFile.h"
#include "friends/FriendsPanel.h"
#include "gamesite/GameFrames.h"
#include "settings/OptionsRecord.h"
#include "support/FakeGamePages.h"
#include "support/TestFiles.h"

#include "gamesim/World.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kCity = u"http://capital.localhost:18080/"_s;

QList<FriendEntry> numbered(int count)
{
    QList<FriendEntry> entries;
    for (int i = 0; i < count; ++i)
        entries.append({u"n%1"_s.arg(i), u"d%1"_s.arg(i)});
    return entries;
}

} // namespace

// The friends list and its add panel in the main window, over fake browsers.
class TestFriendsPanel : public QObject, private MainWindowFixture {
    Q_OBJECT
private Q_SLOTS:
    void init() { setUpWindowFixture(); }
    void cleanup() { tearDownWindowFixture(); }
    void testAddPanelKeepsItsTexts();
    void testFullList();
    void testDeleteKeepsDescriptions();
    void testSelectionShowsDescription();
    void testRightClickAndMenuKeys();
    void testOpenInformation_data();
    void testOpenInformation();
    void testAddressing_data();
    void testAddressing();
    void testAddressingWithoutGamePage();
    void testSurvivesRestart();
    void testPastedTextFitsTheFile();
    void testAccessibility();

private:
    void openWithFriends(const QList<FriendEntry> &entries);
    FriendsPanel *panel() const { return control<FriendsPanel>(u"friends"_s); }
    QListWidget *box() const { return control<QListWidget>(u"friendList"_s); }
    QString description() const { return control<QLabel>(u"friendDescription"_s)->text(); }
    QWidget *addPanel() const { return control<QWidget>(u"newFriend"_s); }
    void click(const QString &button) const
    {
        QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton);
    }
    void pressOn(int row, Qt::MouseButton button = Qt::LeftButton) const
    {
        QTest::mouseClick(box()->viewport(), button, {},
                          box()->visualItemRect(box()->item(row)).center());
    }
    QStringList nicksShown() const;
    void loadGame(const QString &typed);
    QString chatInput() const;
};

void TestFriendsPanel::openWithFriends(const QList<FriendEntry> &entries)
{
    saveOptions(OptionsRecord::defaults());
    TestFiles::writeAll(dir() + u"friends.vtl"_s, FriendsFile::serialize(entries));
    QVERIFY(openWindow());
    QTest::mouseClick(control<QToolButton>(u"friendsButton"_s), Qt::LeftButton);
    QVERIFY(panel()->isVisible());
}

QStringList TestFriendsPanel::nicksShown() const
{
    QStringList nicks;
    for (int i = 0; i < box()->count(); ++i)
        nicks.append(box()->item(i)->text());
    return nicks;
}

void TestFriendsPanel::loadGame(const QString &typed)
{
    FakeGamePages::install(m_browsers->web(), kCity, gamesim::World::defaults());
    gameBrowser()->navigate(QUrl(kCity));
    gameBrowser()->flush();
    gameBrowser()->writeField(GameFrames::chatInput(), GameFrames::chatForm(),
                              GameFrames::chatTextField(), typed, {});
    gameBrowser()->flush();
}

QString TestFriendsPanel::chatInput() const
{
    QString value;
    gameBrowser()->readField(GameFrames::chatInput(), GameFrames::chatForm(),
                             GameFrames::chatTextField(),
                             [&value](const DomResult<QString> &field) { value = field.value(); });
    gameBrowser()->flush();
    return value;
}

void TestFriendsPanel::testAddPanelKeepsItsTexts()
{
    openWithFriends({});
    auto *nick = control<QLineEdit>(u"newFriendNick"_s);
    auto *about = control<QLineEdit>(u"newFriendDescription"_s);
    click(u"addFriend"_s);
    QVERIFY(addPanel()->isVisible());
    QCOMPARE(nick->text(), u"Ник"_s);
    QCOMPARE(about->text(), u"Описание"_s);
    QCOMPARE(QApplication::focusWidget(), nick);
    QCOMPARE(nick->selectedText(), u"Ник"_s); // typing a nick replaces it
    const QSize outer = m_window->frameGeometry().size();
    QCOMPARE(addPanel()->pos(), QPoint((outer.width() - 273) / 2, (outer.height() - 151) / 2));

    // Both are required: the panel stays open for the missing one.
    about->clear();
    click(u"newFriendAdd"_s);
    QVERIFY(addPanel()->isVisible());
    QCOMPARE(nicksShown(), QStringList());

    // Abandoned text comes back at the next opening.
    about->setText(u"лекарь"_s);
    nick->setText(u"Ann"_s);
    click(u"newFriendCancel"_s);
    QVERIFY(!addPanel()->isVisible());
    click(u"addFriend"_s);
    QCOMPARE(nick->text(), u"Ann"_s);

    // Enter adds as the button does, and leaves the edits empty.
    QTest::keyClick(about, Qt::Key_Return);
    QVERIFY(!addPanel()->isVisible());
    QCOMPARE(nicksShown(), QStringList{u"Ann"_s});
    click(u"addFriend"_s);
    QCOMPARE(nick->text(), QString());
    QCOMPARE(about->text(), QString());

    // A nick already listed is listed again.
    nick->setText(u"Ann"_s);
    about->setText(u"другая"_s);
    click(u"newFriendAdd"_s);
    QCOMPARE(nicksShown(), QStringList({u"Ann"_s, u"Ann"_s}));
    QCOMPARE(m_window->state().friends.last(), FriendEntry({u"Ann"_s, u"другая"_s}));
}

void TestFriendsPanel::testFullList()
{
    openWithFriends(numbered(MaxFriends));
    QCOMPARE(box()->count(), MaxFriends);
    click(u"addFriend"_s);
    QVERIFY(!addPanel()->isVisible());

    pressOn(0);
    click(u"deleteFriend"_s);
    QCOMPARE(box()->count(), MaxFriends - 1);
    click(u"addFriend"_s);
    QVERIFY(addPanel()->isVisible());
    control<QLineEdit>(u"newFriendNick"_s)->setText(u"last"_s);
    click(u"newFriendAdd"_s);
    QCOMPARE(box()->count(), MaxFriends);
    QCOMPARE(m_window->state().friends.size(), MaxFriends);
    click(u"addFriend"_s);
    QVERIFY(!addPanel()->isVisible());
}

// Item i of the box stays entry i of the list through a delete.
void TestFriendsPanel::testDeleteKeepsDescriptions()
{
    openWithFriends(numbered(3));
    click(u"deleteFriend"_s); // nothing selected: nothing goes
    QCOMPARE(nicksShown(), QStringList({u"n0"_s, u"n1"_s, u"n2"_s}));

    pressOn(0);
    QCOMPARE(description(), u"d0"_s);
    click(u"deleteFriend"_s);
    QCOMPARE(nicksShown(), QStringList({u"n1"_s, u"n2"_s}));
    QCOMPARE(m_window->state().friends, numbered(3).mid(1));
    // Whoever the box selected after the delete, the description is that friend's.
    if (panel()->selectedRow() >= 0)
        QCOMPARE(description(), m_window->state().friends.at(panel()->selectedRow()).description);
    pressOn(1);
    QCOMPARE(description(), u"d2"_s);
    pressOn(0);
    QCOMPARE(description(), u"d1"_s);
}

void TestFriendsPanel::testSelectionShowsDescription()
{
    openWithFriends(numbered(3));
    box()->setFocus();
    box()->setCurrentRow(0);
    QCOMPARE(description(), u"d0"_s);
    QTest::keyClick(box(), Qt::Key_Down);
    QCOMPARE(description(), u"d1"_s);
    QCOMPARE(control<QLabel>(u"friendDescription"_s)->accessibleDescription(), u"d1"_s);
    // A description comes from a file: shown as written.
    QCOMPARE(control<QLabel>(u"friendDescription"_s)->textFormat(), Qt::PlainText);

    // Below the last friend there is no one: the description stays.
    QTest::mouseClick(box()->viewport(), Qt::LeftButton, {}, QPoint(20, 200));
    QCOMPARE(panel()->selectedRow(), -1);
    QCOMPARE(description(), u"d1"_s);

    // A screen reader's select action changes the selection without a click.
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(box());
    QAccessibleInterface *third = list->child(2);
    QVERIFY(third->actionInterface());
    third->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QCOMPARE(description(), u"d2"_s);
}

void TestFriendsPanel::testRightClickAndMenuKeys()
{
    openWithFriends(numbered(3));
    QMenu *menu = panel()->addressMenu();
    QCOMPARE(menu->defaultAction()->objectName(), u"addressPrivately"_s);
    QVERIFY(menu->defaultAction()->font().bold());
    QCOMPARE(menu->actions().at(1)->text(), u"to"_s);

    // The right button selects the friend under the pointer before the menu opens.
    const QPoint at = box()->visualItemRect(box()->item(2)).center();
    QTest::mousePress(box()->viewport(), Qt::RightButton, {}, at);
    QCOMPARE(panel()->selectedRow(), 2);
    QCOMPARE(description(), u"d2"_s);
    QContextMenuEvent byMouse(QContextMenuEvent::Mouse, at, box()->viewport()->mapToGlobal(at));
    QApplication::sendEvent(box()->viewport(), &byMouse);
    QVERIFY(menu->isVisible());
    menu->hide();
    QTest::mouseRelease(box()->viewport(), Qt::RightButton, {}, at);

    // From the keyboard: the menu key and Shift+F10 open it under the selected friend.
    QContextMenuEvent byKey(QContextMenuEvent::Keyboard, QPoint());
    QApplication::sendEvent(box(), &byKey);
    QVERIFY(menu->isVisible());
    const QRect item = box()->visualItemRect(box()->item(2));
    QCOMPARE(menu->pos(), box()->viewport()->mapToGlobal(item.bottomLeft()));
    menu->hide();
    QTest::keyClick(box(), Qt::Key_F10, Qt::ShiftModifier);
    QVERIFY(menu->isVisible());
    menu->hide();

    // No friend selected: no menu whose commands would do nothing.
    box()->clearSelection();
    QTest::keyClick(box(), Qt::Key_F10, Qt::ShiftModifier);
    QVERIFY(!menu->isVisible());
}

void TestFriendsPanel::testOpenInformation_data()
{
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("double click") << false;
    QTest::newRow("Enter") << true;
}

void TestFriendsPanel::testOpenInformation()
{
    QFETCH(bool, byKeyboard);
    openWithFriends({{u"Bob Smith"_s, u"друг"_s}, {u"Ann"_s, u"лекарь"_s}});
    m_window->session().setCityServer(u"sandcity"_s);
    if (byKeyboard) {
        box()->setCurrentRow(1);
        QTest::keyClick(box(), Qt::Key_Return);
    } else {
        pressOn(1);
        QTest::mouseDClick(box()->viewport(), Qt::LeftButton, {},
                           box()->visualItemRect(box()->item(1)).center());
    }
    QVERIFY(!panel()->isVisible());
    ExtraBrowserWindow *window = m_window->extraWindows()->window(1);
    QVERIFY(window);
    QVERIFY(!m_window->extraWindows()->window(2));
    QVERIFY(static_cast<FakeBrowser *>(window->browser())
                ->calls()
                .contains(u"navigate http://sandcity.localhost:18080/inf.pl?login=Ann"_s));
}

void TestFriendsPanel::testAddressing_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");

    QTest::newRow("private before text")
        << u"addressPrivately"_s << u"привет"_s << u"private [Bob Smith] привет"_s;
    QTest::newRow("private alone")
        << u"addressPrivately"_s << QString() << u"private [Bob Smith] "_s;
    QTest::newRow("to") << u"addressPublicly"_s << u"как дела?"_s << u"to [Bob Smith] как дела?"_s;
}

// The addressing goes in front of what the player typed; nothing is sent.
void TestFriendsPanel::testAddressing()
{
    QFETCH(QString, command);
    QFETCH(QString, typed);
    QFETCH(QString, expected);

    openWithFriends({{u"Ann"_s, u"лекарь"_s}, {u"Bob Smith"_s, u"друг"_s}});
    loadGame(typed);
    m_browsers->web().clearRequests();
    pressOn(1);
    panel()->addressMenu()->findChild<QAction *>(command)->trigger();
    gameBrowser()->flush();
    QCOMPARE(chatInput(), expected);
    QVERIFY(!panel()->isVisible());
    QCOMPARE(m_browsers->web().requests().size(), 0);
}

void TestFriendsPanel::testAddressingWithoutGamePage()
{
    openWithFriends({{u"Ann"_s, u"лекарь"_s}});
    // No one selected: nothing is read.
    panel()->addressMenu()->findChild<QAction *>(u"addressPrivately"_s)->trigger();
    QVERIFY(!gameBrowser()->calls().join(u'\n').contains(u"readField"_s));
    pressOn(0);
    panel()->addressMenu()->findChild<QAction *>(u"addressPrivately"_s)->trigger();
    gameBrowser()->flush();
    QVERIFY(panel()->isVisible()); // and no error reported (fixture)
}

void TestFriendsPanel::testSurvivesRestart()
{
    openWithFriends({{u"Ann"_s, u"лекарь"_s}, {u"Bob"_s, u"друг"_s}});
    pressOn(0);
    click(u"deleteFriend"_s);
    click(u"addFriend"_s);
    control<QLineEdit>(u"newFriendNick"_s)->setText(u"Зоя"_s);
    control<QLineEdit>(u"newFriendDescription"_s)->setText(u"торговка, ё"_s);
    click(u"newFriendAdd"_s);

    QVERIFY(openWindow()); // the first window closes and saves
    const QList<FriendEntry> expected{{u"Bob"_s, u"друг"_s}, {u"Зоя"_s, u"торговка, ё"_s}};
    QCOMPARE(m_window->state().friends, expected);
    QCOMPARE(nicksShown(), QStringList({u"Bob"_s, u"Зоя"_s}));
    QCOMPARE(FriendsFile::parse(TestFiles::readAll(dir() + u"friends.vtl"_s)).friends, expected);
}

void TestFriendsPanel::testPastedTextFitsTheFile()
{
    // A pasted Ctrl-Z or line break is flattened as it comes in, by the keys or by an assistive
    // technology, so the friend after it survives a restart; a character windows-1251 lacks is
    // refused as a whole.
    openWithFriends({});
    click(u"addFriend"_s);
    auto *nick = control<QLineEdit>(u"newFriendNick"_s);
    auto *about = control<QLineEdit>(u"newFriendDescription"_s);
    nick->clear();
    QGuiApplication::clipboard()->setText(u"Bob\x1Ax"_s);
    nick->paste();
    QCOMPARE(nick->text(), u"Bob x"_s);
    QAccessible::queryAccessibleInterface(about)->setText(QAccessible::Value, u"друг\r\nнавек"_s);
    QCOMPARE(about->text(), u"друг  навек"_s);
    QGuiApplication::clipboard()->setText(u"☃"_s);
    about->paste();
    QCOMPARE(about->text(), u"друг  навек"_s);
    QCOMPARE(about->accessibleDescription(), u"Только знаки кодировки windows-1251"_s);
    click(u"newFriendAdd"_s);
    click(u"addFriend"_s);
    nick->setText(u"Cat"_s);
    about->setText(u"после"_s);
    click(u"newFriendAdd"_s);

    QVERIFY(openWindow()); // the first window closes and saves
    const QList<FriendEntry> expected{{u"Bob x"_s, u"друг  навек"_s}, {u"Cat"_s, u"после"_s}};
    QCOMPARE(m_window->state().friends, expected);
}

void TestFriendsPanel::testAccessibility()
{
    openWithFriends({{u"Ann"_s, u"лекарь"_s}, {u"Bob"_s, u"друг"_s}});
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(box());
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->text(QAccessible::Name), u"Список знакомых"_s);
    QCOMPARE(list->childCount(), 2);
    QCOMPARE(list->child(1)->role(), QAccessible::ListItem);
    QCOMPARE(list->child(1)->text(QAccessible::Name), u"Bob"_s);

    for (const QString &name : {u"addFriend"_s, u"deleteFriend"_s, u"friendsClose"_s,
                                u"newFriendAdd"_s, u"newFriendCancel"_s}) {
        QAccessibleInterface *button =
            QAccessible::queryAccessibleInterface(control<QPushButton>(name));
        QVERIFY2(!button->text(QAccessible::Name).isEmpty(), qPrintable(name));
    }
    for (const QString &name :
         {u"newFriendNick"_s, u"newFriendDescription"_s, u"friendDescription"_s}) {
        QAccessibleInterface *widget =
            QAccessible::queryAccessibleInterface(control<QWidget>(name));
        QVERIFY2(!widget->text(QAccessible::Name).isEmpty(), qPrintable(name));
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(control<QWidget>(u"newFriendNick"_s))
                 ->text(QAccessible::Name),
             u"Ник"_s);
}

QTEST_MAIN(TestFriendsPanel)
#include "TestFriendsPanel.moc"
