// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MainWindowFixture.h"
#include "app/MainWindow.h"
#include "login/CharacterRoster.h"
#include "settings/DisplaySettings.h"
#include "settings/OptionsFile.h"
#include "settings/TraySettings.h"
#include "support/EventLoopWait.h"
#include "support/FakeBrowserFactory.h"
#include "support/RecordingErrorReport.h"
#include "support/TestFiles.h"
#include "ui/ToolPanel.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Character {
    QString login;
    QString password;
    QString city;
};

// Sets the setting that a check box of the settings panel stores.
void setSettingOf(OptionsRecord &options, const QString &box, bool on)
{
    if (box == u"minimizeToTray"_s)
        return TraySettings(options).setMinimizeToTray(on);
    if (box == u"picturesOff"_s)
        return DisplaySettings(options).setPicturesOff(on);
    if (box == u"windowBarOnTop"_s)
        return DisplaySettings(options).setWindowBarOnTop(on);
    if (box == u"alwaysFullInfo"_s)
        return DisplaySettings(options).setAlwaysFullInfo(on);
    qFatal("no setting for %s", qPrintable(box));
}

bool anyNavigation(const QStringList &calls)
{
    return std::any_of(calls.begin(), calls.end(),
                       [](const QString &call) { return call.startsWith(u"navigate"_s); });
}

// The text a menu shows for an action, without the key column after the tab.
QString captionOf(const QAction *action)
{
    return action->text().section(u'\t', 0, 0);
}

QString accessibleName(QWidget *widget)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

} // namespace

// The settings panel, the login menu and its commands, the other menu commands, and the names a
// screen reader finds for the window's controls.
class TestMainWindowCommands : public QObject, private MainWindowFixture {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void testCheckBoxWritesRecord_data();
    void testCheckBoxWritesRecord();
    void testRestorePassword();
    void testRestorePasswordTakesOnlyWindows1251();
    void testPicturesOff();
    void testRecordAppliedAtStartUp_data();
    void testRecordAppliedAtStartUp();
    void testLoginMenu_data();
    void testLoginMenu();
    void testLoginMenuFollowsManager();
    void testLogin_data();
    void testLogin();
    void testVersionPage_data();
    void testVersionPage();
    void testForeignComputer();
    void testRefreshWithoutGamePage();
    void testAboutBox();
    void testInternetDialog();
    void testAccessibleNames();

private:
    void saveCharacters(const QList<Character> &characters) const;
    void clearCalls() const
    {
        for (FakeBrowser *browser : m_browsers->browsers)
            browser->clearCalls();
    }

    // A check box is clicked on its box, as the player does.
    void click(QCheckBox *box) const
    {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }
    void type(QLineEdit *edit, const QString &text) const
    {
        // keyClicks takes Latin-1 only; a key event may carry any text.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // The top-level window of `type` titled `title` that is shown now.
    template <typename Window>
    Window *shownWindow(const QString &title) const
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *window = qobject_cast<Window *>(widget);
            if (window && window->isVisible() && window->windowTitle() == title)
                return window;
        }
        return nullptr;
    }
};

void TestMainWindowCommands::init()
{
    setUpWindowFixture();
}

void TestMainWindowCommands::cleanup()
{
    tearDownWindowFixture();
}

void TestMainWindowCommands::saveCharacters(const QList<Character> &characters) const
{
    OptionsRecord options = OptionsRecord::defaults();
    for (const Character &c : characters)
        QVERIFY(CharacterRoster::add(options, c.login, c.password, c.city));
    saveOptions(options);
}

void TestMainWindowCommands::testCheckBoxWritesRecord_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("caption");

    QTest::newRow("tray") << u"minimizeToTray"_s << u"Сворачиваться в трэй"_s;
    QTest::newRow("pictures") << u"picturesOff"_s << u"Отключить картинки"_s;
    QTest::newRow("bar on top") << u"windowBarOnTop"_s << u"Панель с кнопками вверху"_s;
    QTest::newRow("full information")
        << u"alwaysFullInfo"_s << u"Всегда показывать полную информацию"_s;
}

// Each box writes its flag as it is clicked, on and off, and touches no other byte of the record.
void TestMainWindowCommands::testCheckBoxWritesRecord()
{
    QFETCH(QString, box);
    QFETCH(QString, caption);

    QVERIFY(openWindow());
    control<QAction>(u"settingsAction"_s)->trigger();
    QVERIFY(control<QWidget>(u"settings"_s)->isVisible());
    auto *check = control<QCheckBox>(box);
    QCOMPARE(check->text(), caption);
    QVERIFY(!check->isChecked());

    OptionsRecord &options = m_window->state().options;
    OptionsRecord expected = options;
    click(check);
    QVERIFY(check->isChecked());
    setSettingOf(expected, box, true);
    QCOMPARE(options.toBytes(), expected.toBytes());

    click(check);
    QVERIFY(!check->isChecked());
    setSettingOf(expected, box, false);
    QCOMPARE(options.toBytes(), expected.toBytes());
}

// The restore password can be typed only while the tray mode is on; it keeps 15 characters.
void TestMainWindowCommands::testRestorePassword()
{
    QVERIFY(openWindow());
    control<QAction>(u"settingsAction"_s)->trigger();
    auto *tray = control<QCheckBox>(u"minimizeToTray"_s);
    auto *traypass = control<QLineEdit>(u"restorePassword"_s);
    QCOMPARE(traypass->echoMode(), QLineEdit::Password);
    QVERIFY(!traypass->isEnabled());
    QTest::keyClicks(traypass, u"abc"_s);
    QVERIFY(traypass->text().isEmpty());
    QVERIFY(TraySettings(m_window->state().options).restorePassword().isEmpty());

    click(tray);
    QVERIFY(TraySettings(m_window->state().options).minimizeToTray());
    QVERIFY(traypass->isEnabled());
    type(traypass, u"пароль-на-восстановление"_s);
    QCOMPARE(traypass->text(), u"пароль-на-восст"_s);
    QCOMPARE(TraySettings(m_window->state().options).restorePassword(), u"пароль-на-восст"_s);
    QTest::keyClick(traypass, Qt::Key_Backspace);
    QCOMPARE(TraySettings(m_window->state().options).restorePassword(), u"пароль-на-восс"_s);

    // Turning the tray mode off keeps the password but locks it.
    click(tray);
    QVERIFY(!TraySettings(m_window->state().options).minimizeToTray());
    QVERIFY(!traypass->isEnabled());
    QCOMPARE(TraySettings(m_window->state().options).restorePassword(), u"пароль-на-восс"_s);
}

// The record keeps the password in windows-1251: a character it cannot hold does not go in,
// typed or pasted, and the panel says why.
void TestMainWindowCommands::testRestorePasswordTakesOnlyWindows1251()
{
    QVERIFY(openWindow());
    control<QAction>(u"settingsAction"_s)->trigger();
    click(control<QCheckBox>(u"minimizeToTray"_s));
    auto *traypass = control<QLineEdit>(u"restorePassword"_s);
    auto *refused = control<QLabel>(u"restorePasswordRefused"_s);
    QVERIFY(refused->isHidden());

    type(traypass, u"straße1"_s);
    QCOMPARE(traypass->text(), u"strae1"_s);
    QVERIFY(refused->isVisible());
    QCOMPARE(refused->text(), u"Только знаки кодировки windows-1251"_s);
    type(traypass, u"ё€"_s); // the code page holds these
    QCOMPARE(traypass->text(), u"strae1ё€"_s);
    QVERIFY(refused->isVisible()); // said until the panel closes
    control<QAction>(u"settingsAction"_s)->trigger();
    control<QAction>(u"settingsAction"_s)->trigger();
    QVERIFY(traypass->isVisible());
    QVERIFY(refused->isHidden());

    traypass->clear();
    QGuiApplication::clipboard()->setText(u"пароль😀"_s);
    traypass->paste();
    QVERIFY(traypass->text().isEmpty());
    QVERIFY(refused->isVisible());
    QGuiApplication::clipboard()->setText(u"пароль"_s);
    traypass->paste();
    QCOMPARE(TraySettings(m_window->state().options).restorePassword(), u"пароль"_s);
}

// Pictures of the game browser go off and on with the box; the page shown is not loaded again.
void TestMainWindowCommands::testPicturesOff()
{
    QVERIFY(openWindow());
    QVERIFY(gameBrowser()->picturesEnabled());
    gameBrowser()->navigate(QUrl(u"http://capital.localhost:18080/main.pl"_s));
    gameBrowser()->flush();
    clearCalls();

    control<QAction>(u"settingsAction"_s)->trigger();
    auto *box = control<QCheckBox>(u"picturesOff"_s);
    click(box);
    QVERIFY(DisplaySettings(m_window->state().options).picturesOff());
    QVERIFY(!gameBrowser()->picturesEnabled());
    QCOMPARE(gameBrowser()->calls(), QStringList{u"setPicturesEnabled off"_s});

    click(box);
    QVERIFY(!DisplaySettings(m_window->state().options).picturesOff());
    QVERIFY(gameBrowser()->picturesEnabled());
    gameBrowser()->flush();
    QCOMPARE(gameBrowser()->calls(),
             QStringList({u"setPicturesEnabled off"_s, u"setPicturesEnabled on"_s}));
    // The other browsers keep theirs: the version page's browser never loads pictures.
    control<QAction>(u"loginByHandAction"_s)->trigger();
    gameBrowser()->flush();
    QVERIFY(versionBrowser());
    QVERIFY(!versionBrowser()->picturesEnabled());
    QVERIFY(m_browsers->browsers.at(1)->calls().isEmpty());
}

void TestMainWindowCommands::testRecordAppliedAtStartUp_data()
{
    QTest::addColumn<bool>("tray");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("picturesOff");
    QTest::addColumn<bool>("onTop");
    QTest::addColumn<bool>("fullInfo");

    QTest::newRow("all off") << false << QString() << false << false << false;
    QTest::newRow("all on") << true << u"тайна"_s << true << true << true;
    QTest::newRow("password kept, tray off") << false << u"secret"_s << false << true << false;
    QTest::newRow("pictures off only") << false << QString() << true << false << false;
}

// A saved record is shown by the settings panel and takes effect before anything is clicked;
// showing it writes nothing new into the record.
void TestMainWindowCommands::testRecordAppliedAtStartUp()
{
    QFETCH(bool, tray);
    QFETCH(QString, password);
    QFETCH(bool, picturesOff);
    QFETCH(bool, onTop);
    QFETCH(bool, fullInfo);

    OptionsRecord options = OptionsRecord::defaults();
    TraySettings(options).setMinimizeToTray(tray);
    TraySettings(options).setRestorePassword(password);
    DisplaySettings(options).setPicturesOff(picturesOff);
    DisplaySettings(options).setWindowBarOnTop(onTop);
    DisplaySettings(options).setAlwaysFullInfo(fullInfo);
    saveOptions(options);
    QVERIFY(openWindow());

    QCOMPARE(m_window->state().options.toBytes(), options.toBytes());
    QCOMPARE(control<QCheckBox>(u"minimizeToTray"_s)->isChecked(), tray);
    QCOMPARE(control<QLineEdit>(u"restorePassword"_s)->text(), password);
    QCOMPARE(control<QLineEdit>(u"restorePassword"_s)->isEnabled(), tray);
    QCOMPARE(control<QCheckBox>(u"picturesOff"_s)->isChecked(), picturesOff);
    QCOMPARE(gameBrowser()->picturesEnabled(), !picturesOff);
    QCOMPARE(control<QCheckBox>(u"windowBarOnTop"_s)->isChecked(), onTop);
    QCOMPARE(control<QWidget>(u"windowBar"_s)->y() == 35, onTop);
    QCOMPARE(control<QCheckBox>(u"alwaysFullInfo"_s)->isChecked(), fullInfo);
    // The game browser stays empty until a login.
    gameBrowser()->flush();
    QVERIFY(!anyNavigation(gameBrowser()->calls()));
    QVERIFY(!gameBrowser()->document());
}

void TestMainWindowCommands::testLoginMenu_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("none") << 0;
    QTest::newRow("one") << 1;
    QTest::newRow("five") << 5;
    QTest::newRow("six: the sixth has no entry") << 6;
}

// One entry per stored character, in slot order, for the first five only.
void TestMainWindowCommands::testLoginMenu()
{
    QFETCH(int, count);

    QList<Character> characters;
    for (int i = 0; i < count; ++i)
        characters.append({u"Герой%1"_s.arg(i + 1), u"pw"_s, u"capital"_s});
    saveCharacters(characters);
    QVERIFY(openWindow());

    for (int entry = 1; entry <= 5; ++entry) {
        auto *action = control<QAction>(u"loginAction%1"_s.arg(entry));
        QCOMPARE(action->isVisible(), entry <= count);
        if (entry <= count)
            QCOMPARE(action->text(), u"Герой%1"_s.arg(entry));
    }
    const QMenu *menu = m_window->menuBar()->actions().at(0)->menu();
    QCOMPARE(menu->title(), u"Вход"_s);
    QStringList shown;
    for (const QAction *action : menu->actions()) {
        if (action->isVisible() && !action->isSeparator())
            shown.append(action->text());
    }
    QStringList expected{u"Персонажи"_s};
    for (int i = 0; i < std::min(count, 5); ++i)
        expected.append(u"Герой%1"_s.arg(i + 1));
    expected.append(u"Чужой компьютер"_s);
    QCOMPARE(shown, expected);
    QCOMPARE(control<QListWidget>(u"characterList"_s)->count(), count);
}

// A character added in the manager is in the menu at once, and logs in from there.
void TestMainWindowCommands::testLoginMenuFollowsManager()
{
    saveCharacters({{u"Ann"_s, u"a1"_s, u"capital"_s}});
    QVERIFY(openWindow());
    control<QAction>(u"charactersAction"_s)->trigger();
    QVERIFY(control<QWidget>(u"characterManager"_s)->isVisible());

    auto *login = control<QLineEdit>(u"characterLogin"_s);
    auto *password = control<QLineEdit>(u"characterPassword"_s);
    login->clear();
    password->clear();
    type(login, u"Воин"_s);
    type(password, u"щит"_s);
    control<QComboBox>(u"characterCity"_s)->setCurrentIndex(2);
    QTest::mouseClick(control<QPushButton>(u"addCharacter"_s), Qt::LeftButton);

    auto *log2 = control<QAction>(u"loginAction2"_s);
    QVERIFY(log2->isVisible());
    QCOMPARE(log2->text(), u"Воин"_s);
    QVERIFY(!control<QAction>(u"loginAction3"_s)->isVisible());

    clearCalls();
    log2->trigger();
    QCOMPARE(gameBrowser()->calls(),
             QStringList{u"navigatePost http://mooncity.localhost:18080/enter.pl "
                         u"login=%C2%EE%E8%ED&psw=%F9%E8%F2"_s});

    // Deleting the first leaves one entry, now the second character.
    auto *list = control<QListWidget>(u"characterList"_s);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    QTest::mouseClick(control<QPushButton>(u"deleteCharacter"_s), Qt::LeftButton);
    QCOMPARE(control<QAction>(u"loginAction1"_s)->text(), u"Воин"_s);
    QVERIFY(!log2->isVisible());
}

void TestMainWindowCommands::testLogin_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("post"); // empty: nothing is posted
    QTest::addColumn<int>("slot");

    QTest::newRow("first") << u"loginAction1"_s
                           << u"navigatePost http://capital.localhost:18080/enter.pl "
                              u"login=Ann&psw=ann1"_s
                           << 0;
    // The body is form-encoded in windows-1251: Cyrillic, "&" and blanks arrive as typed.
    QTest::newRow("Cyrillic, own city") << u"loginAction2"_s
                                        << u"navigatePost http://mooncity.localhost:18080/"
                                           u"enter.pl login=%C2%EE%E8%ED"
                                           u"&psw=%EC%E5%F7%20%26%20%F9%E8%F2"_s
                                        << 1;
    QTest::newRow("plus and percent") << u"loginAction3"_s
                                      << u"navigatePost http://sandcity.localhost:18080/enter.pl "
                                         u"login=Bob&psw=b%2Bb%20100%25"_s
                                      << 2;
    QTest::newRow("hidden entry: nothing") << u"loginAction4"_s << QString() << 1;
}

// An entry posts the login of its own slot to its character's city, remembers the slot, and
// asks for the version page in versionBrowser once the game's load has ended.
void TestMainWindowCommands::testLogin()
{
    QFETCH(QString, entry);
    QFETCH(QString, post);
    QFETCH(int, slot);

    saveCharacters({{u"Ann"_s, u"ann1"_s, u"capital"_s},
                    {u"Воин"_s, u"меч & щит"_s, u"mooncity"_s},
                    {u"Bob"_s, u"b+b 100%"_s, u"sandcity"_s}});
    QVERIFY(openWindow());
    QCOMPARE(m_window->session().characterSlot(), -1);
    m_window->session().setCharacterSlot(1); // as an earlier login left it
    clearCalls();

    control<QAction>(entry)->trigger();
    QCOMPARE(gameBrowser()->calls(), post.isEmpty() ? QStringList() : QStringList{post});
    QCOMPARE(m_window->session().characterSlot(), slot);
    QVERIFY(!versionBrowser()); // not while the game's frames load
    gameBrowser()->flush();
    if (post.isEmpty())
        QVERIFY(!versionBrowser());
    else
        QCOMPARE(
            versionBrowser()->calls(),
            QStringList({u"setPicturesEnabled off"_s,
                         u"navigate http://support.localhost:18080/Vatrel/vtl_version.html"_s}));
    QVERIFY(m_browsers->browsers.at(1)->calls().isEmpty());
    QVERIFY(m_browsers->browsers.at(2)->calls().isEmpty());
}

void TestMainWindowCommands::testVersionPage_data()
{
    QTest::addColumn<QByteArray>("sites"); // "sites.ini"; empty: no file
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("request"); // versionBrowser's; empty: none

    const QString defaultPage =
        u"navigate http://support.localhost:18080/Vatrel/vtl_version.html"_s;
    QTest::newRow("login") << QByteArray() << u"loginAction1"_s << defaultPage;
    QTest::newRow("foreign computer") << QByteArray() << u"loginByHandAction"_s << defaultPage;
    QTest::newRow("own support site")
        << QByteArray("[sites]\nSupportSite=help.localhost:9000/\n") << u"loginAction1"_s
        << u"navigate http://help.localhost:9000/Vatrel/vtl_version.html"_s;
    QTest::newRow("no support site, login")
        << QByteArray("[sites]\nSupportSite=\n") << u"loginAction1"_s << QString();
    QTest::newRow("no support site, foreign computer")
        << QByteArray("[sites]\nSupportSite=\n") << u"loginByHandAction"_s << QString();
}

// The version page is only requested, on the support site the settings name; without one,
// nothing is requested and the login goes on all the same.
void TestMainWindowCommands::testVersionPage()
{
    QFETCH(QByteArray, sites);
    QFETCH(QString, command);
    QFETCH(QString, request);

    if (!sites.isEmpty())
        TestFiles::writeAll(dir() + u"sites.ini"_s, sites);
    saveCharacters({{u"Ann"_s, u"ann1"_s, u"capital"_s}});
    QVERIFY(openWindow());
    clearCalls();

    control<QAction>(command)->trigger();
    QCOMPARE(gameBrowser()->calls().size(), 1);
    gameBrowser()->flush();
    if (request.isEmpty()) {
        QVERIFY(!versionBrowser());
        return;
    }
    QCOMPARE(versionBrowser()->calls().last(), request);

    // Nobody reads the page: once it has loaded, its browser goes, and its renderer with it.
    const QPointer<FakeBrowser> version = versionBrowser();
    QVERIFY(waitUntil([&] { return !version; }));
}

// "Чужой компьютер": no character, the game's front page for a manual login.
void TestMainWindowCommands::testForeignComputer()
{
    saveCharacters({{u"Ann"_s, u"ann1"_s, u"capital"_s}});
    QVERIFY(openWindow());
    auto *foreign = control<QAction>(u"loginByHandAction"_s);
    QCOMPARE(foreign->text(), u"Чужой компьютер"_s);
    control<QAction>(u"loginAction1"_s)->trigger();
    QCOMPARE(m_window->session().characterSlot(), 0);
    clearCalls();

    foreign->trigger();
    QCOMPARE(m_window->session().characterSlot(), -1);
    QCOMPARE(gameBrowser()->calls(), QStringList{u"navigate http://www.localhost:18080/"_s});
    gameBrowser()->flush();
    QCOMPARE(versionBrowser()->calls().last(),
             u"navigate http://support.localhost:18080/Vatrel/vtl_version.html"_s);
}

// "Обновить" with no game page shown: nothing is loaded and nothing is reported.
void TestMainWindowCommands::testRefreshWithoutGamePage()
{
    QVERIFY(openWindow());
    clearCalls();
    auto *refresh = control<QToolButton>(u"reloadButton"_s);
    QCOMPARE(refresh->text(), u"Обновить"_s);
    QTest::mouseClick(refresh, Qt::LeftButton);
    for (FakeBrowser *browser : m_browsers->browsers)
        browser->flush();
    QVERIFY(m_errors->texts.isEmpty());
    QVERIFY(!anyNavigation(gameBrowser()->calls()));
    QVERIFY(!gameBrowser()->document());
    QVERIFY(!versionBrowser());
}

// The box does not hold up the window: the command returns with the box shown.
void TestMainWindowCommands::testAboutBox()
{
    QVERIFY(openWindow());
    auto *about = control<QAction>(u"aboutAction"_s);
    QCOMPARE(about->text(), u"О программе"_s);
    about->trigger();
    QPointer<QMessageBox> box = shownWindow<QMessageBox>(u"О программе"_s);
    QVERIFY(box);
    QVERIFY(box->text().contains(u"Vatrel v0.41"_s));

    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!box);
    QVERIFY(m_window->isVisible());

    // And again, once more.
    about->trigger();
    box = shownWindow<QMessageBox>(u"О программе"_s);
    QVERIFY(box);
    box->close();
}

// "Интернета": the two buttons reset the shared browser profile's cookies and cache.
void TestMainWindowCommands::testInternetDialog()
{
    QVERIFY(openWindow());
    auto *internet = control<QAction>(u"browserDataAction"_s);
    QCOMPARE(internet->text(), u"Интернета"_s);
    internet->trigger();
    QPointer<QDialog> dialog = shownWindow<QDialog>(u"Интернета"_s);
    QVERIFY(dialog);

    QTest::mouseClick(dialog->findChild<QPushButton *>(u"clearCookies"_s), Qt::LeftButton);
    QCOMPARE(m_browsers->cookieClears, 1);
    QCOMPARE(m_browsers->cacheClears, 0);
    QTest::mouseClick(dialog->findChild<QPushButton *>(u"clearCache"_s), Qt::LeftButton);
    QCOMPARE(m_browsers->cookieClears, 1);
    QCOMPARE(m_browsers->cacheClears, 1);

    QPushButton *close = nullptr;
    for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
        QCOMPARE(accessibleName(button), button->text());
        if (button->text() == u"Закрыть"_s)
            close = button;
    }
    QVERIFY(close);
    QTest::mouseClick(close, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!dialog);
}

// Every control a player can use has a name a screen reader can say: a button, check box or menu
// entry its caption, an edit its label or else a Russian name of its own, a panel its caption;
// never a control name. The names are unique within each
// panel and menu; across the window only "Закрыть" repeats, once per panel.
void TestMainWindowCommands::testAccessibleNames()
{
    QVERIFY(openWindow());
    QHash<QString, QStringList> holders; // name -> the controls and entries that carry it
    QHash<QString, QStringList> scopes;  // name -> the panel or menu of each of them

    QHash<QWidget *, QLabel *> buddies;
    for (QLabel *label : m_window->findChildren<QLabel *>()) {
        if (label->buddy())
            buddies.insert(label->buddy(), label);
    }

    // Controls with no label, named for what they are.
    QHash<QString, QString> unlabelled{{u"nickSearch"_s, u"Поиск персонажа"_s},
                                       {u"gameView"_s, u"Игра"_s},
                                       {u"loadProgress"_s, u"Загрузка"_s},
                                       {u"friendList"_s, u"Список знакомых"_s},
                                       {u"newFriendNick"_s, u"Ник"_s},
                                       {u"newFriendDescription"_s, u"Описание"_s},
                                       {u"characterList"_s, u"Список персонажей"_s},
                                       {u"characterLogin"_s, u"Логин"_s},
                                       {u"characterPassword"_s, u"Пароль"_s},
                                       {u"privateProgress"_s, u"Ход рассылки"_s},
                                       {u"privateRecipients"_s, u"Оставшиеся получатели"_s},
                                       {u"autodocQueue"_s, u"Очередь на лечение"_s},
                                       {u"ignoreList"_s, u"Список игнора"_s},
                                       {u"ignoreNick"_s, u"Ник для игнора"_s},
                                       {u"traderResult"_s, u"Результат"_s}};
    for (int row = 1; row <= 5; ++row) {
        unlabelled.insert(u"rowPhrase%1"_s.arg(row), u"Сообщение %1"_s.arg(row));
        unlabelled.insert(u"rowInterval%1"_s.arg(row), u"Интервал %1"_s.arg(row));
    }
    unlabelled.insert(u"journalSearch"_s, u"Поиск"_s);
    unlabelled.insert(u"journalResults"_s, u"Найденные строки"_s);
    unlabelled.insert(u"journalFromDate"_s, u"Первый день поиска"_s);
    unlabelled.insert(u"journalToDate"_s, u"Последний день поиска"_s);
    unlabelled.insert(u"journalStatus"_s, u"Состояние поиска"_s);
    unlabelled.insert(u"journalColumns"_s, u"Столбцы"_s);
    unlabelled.insert(u"journalRows"_s, u"Строки"_s);
    // A tool panel is named by its caption.
    const QHash<QString, QString> panels{{u"chat"_s, u"ЧатМастер"_s},
                                         {u"friends"_s, u"Знакомые"_s},
                                         {u"newFriend"_s, u"Добавить персонажа"_s},
                                         {u"characterManager"_s, u"Персонажи"_s},
                                         {u"blowGenerator"_s, u"Генерировать"_s},
                                         {u"quickMagic"_s, u"Быстрая магия"_s},
                                         {u"trader"_s, u"Калькулятор торговца"_s},
                                         {u"autodoc"_s, u"Автодок"_s},
                                         {u"settings"_s, u"Настройки"_s},
                                         {u"mercenaries"_s, u"Наемникам"_s},
                                         {u"chatJournal"_s, u"Журнал чата"_s}};
    const QList<ToolPanel *> toolPanels = m_window->findChildren<ToolPanel *>();
    QCOMPARE(toolPanels.size(), panels.size());
    for (ToolPanel *panel : toolPanels)
        QCOMPARE(panel->accessibleName(), panels.value(panel->objectName(), u"?"_s));

    for (QWidget *widget : m_window->findChildren<QWidget *>()) {
        // Qt's own parts (the menu bar's overflow button, scroll bars), and the popup list of a
        // combo box, which speaks for its items.
        if (widget->objectName().startsWith(u"qt_"_s) || qobject_cast<QMenu *>(widget) ||
            qobject_cast<QTabBar *>(widget->parentWidget())) // a tab bar's scroll arrows
            continue;
        bool insideCombo = false;
        for (QWidget *up = widget->parentWidget(); up; up = up->parentWidget())
            insideCombo = insideCombo || qobject_cast<QComboBox *>(up);
        if (insideCombo)
            continue;

        QString expected;
        if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            // Buttons sharing a caption within a panel say which one they are after it.
            expected =
                button->accessibleName().isEmpty() ? button->text() : button->accessibleName();
            QVERIFY2(expected.startsWith(button->text()), qPrintable(expected));
        } else if (buddies.contains(widget))
            expected = buddies.value(widget)->text();
        else if (widget->objectName() == u"maxWear"_s)
            expected = u"Износ, максимум"_s; // right of the "/" after the label "Износ"
        else if (unlabelled.contains(widget->objectName()))
            expected = unlabelled.value(widget->objectName());
        else if (qobject_cast<QLineEdit *>(widget) || qobject_cast<QComboBox *>(widget) ||
                 qobject_cast<QAbstractSpinBox *>(widget) ||
                 qobject_cast<QAbstractItemView *>(widget) || qobject_cast<QProgressBar *>(widget))
            QFAIL(qPrintable(u"no spoken name for "_s + widget->objectName()));
        else if (widget->objectName() == u"blowGenerator"_s)
            expected = u"Генерировать"_s; // the blow generator's button
        else
            continue; // not a control: panels, labels, bevels

        const QString name = widget->objectName();
        QVERIFY2(!expected.isEmpty(), qPrintable(name));
        if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            // Qt on Linux names a non-editable combo box by its current item; screen readers
            // name it by the "labelled by" relation of its buddy label.
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(combo);
            const auto labels = accessible->relations(QAccessible::Label);
            QVERIFY2(!labels.isEmpty(), qPrintable(combo->objectName()));
            QCOMPARE(labels[0].first->text(QAccessible::Name), expected);
        } else {
            QCOMPARE(accessibleName(widget), expected);
        }

        QWidget *scope = m_window.get();
        for (QWidget *up = widget->parentWidget(); up; up = up->parentWidget()) {
            if (qobject_cast<ToolPanel *>(up) || up->objectName() == u"characterManager"_s)
                scope = up;
        }
        holders[expected].append(name);
        scopes[expected].append(scope->objectName());
    }

    QList<QMenu *> menus = m_window->findChildren<QMenu *>();
    QVERIFY(menus.size() >= 5); // Вход, Настройки, Справка, Полезности, Комплекты
    for (QMenu *menu : menus) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(menu);
        QVERIFY(accessible);
        const QList<QAction *> actions = menu->actions();
        QCOMPARE(accessible->childCount(), actions.size());
        for (int i = 0; i < actions.size(); ++i) {
            if (actions[i]->isSeparator())
                continue;
            const QString caption = captionOf(actions[i]);
            QVERIFY2(!caption.isEmpty(), qPrintable(actions[i]->objectName()));
            // Qt names an entry by its whole text: a key label, after the tab, is read after the
            // caption.
            QCOMPARE(accessible->child(i)->text(QAccessible::Name), actions[i]->text());
            holders[caption].append(actions[i]->objectName());
            scopes[caption].append(menu->title().isEmpty() ? menu->objectName() : menu->title());
        }
    }
    QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(m_window->menuBar());
    QCOMPARE(bar->childCount(), 3);
    QCOMPARE(bar->child(0)->text(QAccessible::Name), u"Вход"_s);
    QCOMPARE(bar->child(1)->text(QAccessible::Name), u"Настройки"_s);
    QCOMPARE(bar->child(2)->text(QAccessible::Name), u"Справка"_s);

    // The walk reached the controls of every kind, hidden panels included.
    for (const QString &name : {u"ЧатМастер"_s,
                                u"Поиск персонажа"_s,
                                u"Игра"_s,
                                u"Новое окно"_s,
                                u"Загрузка"_s,
                                u"Пароль на восстановление"_s,
                                u"Отключить картинки"_s,
                                u"Список персонажей"_s,
                                u"Логин"_s,
                                u"Город"_s,
                                u"Генерировать"_s,
                                u"Отмена"_s,
                                u"Персонажи"_s,
                                u"Наемникам"_s,
                                u"Сообщение 1"_s,
                                u"Интервал 5"_s,
                                u"Вкл. 5"_s,
                                u"мин"_s,
                                u"Оставшиеся получатели"_s,
                                u"Ход рассылки"_s,
                                u"Текст"_s,
                                u"Список игнорируемых травмированных"_s,
                                u"Интервал обновления, сек"_s,
                                u"Очередь на лечение"_s,
                                u"Ник для игнора"_s,
                                u"Удалить из игнора"_s,
                                u"Включен"_s,
                                u"Команда 2"_s,
                                u"Сказать команду 1"_s,
                                u"Включить"_s,
                                u"Магия с последней страницы:"_s,
                                u"Снять все"_s})
        QVERIFY2(holders.contains(name), qPrintable(name));

    QStringList repeated;
    for (auto it = holders.cbegin(); it != holders.cend(); ++it) {
        const QStringList &inScopes = scopes.value(it.key());
        QCOMPARE(QSet<QString>(inScopes.begin(), inScopes.end()).size(), inScopes.size());
        if (it.value().size() > 1)
            repeated.append(it.key() + u": "_s + it.value().join(u", "_s));
    }
    repeated.sort();
    qInfo("names repeated across the window: %s", qPrintable(repeated.join(u"; "_s)));
    QStringList repeatedNames;
    for (const QString &line : repeated)
        repeatedNames.append(line.section(u':', 0, 0));
    // The toolbar's "Автодок" is never shown; it and the menu entry run the same command. The
    // sets menu's "Обновить" is read within that menu. The others stand on different panels,
    // each in its panel's own context.
    QCOMPARE(repeatedNames,
             QStringList({u"Автодок"_s, u"Добавить"_s, u"Закрыть"_s, u"Нейтральная"_s, u"Ник"_s,
                          u"Обновить"_s, u"Светлая"_s, u"Серая"_s, u"Темная"_s, u"Удалить"_s,
                          u"Фраза"_s, u"макс"_s, u"мин"_s}));
}

QTEST_MAIN(TestMainWindowCommands)
#include "TestMainWindowCommands.moc"
