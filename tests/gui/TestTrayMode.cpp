// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MainWindowFixture.h"
#include "extrawindows/ExtraBrowserWindow.h"
#include "extrawindows/ExtraWindows.h"
#include "settings/OptionsFile.h"
#include "settings/TraySettings.h"
#include "tray/RestorePasswordWindow.h"
#include "tray/TrayMode.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(QSystemTrayIcon::ActivationReason)

// Minimising to the tray, the icon's clicks, the restore password window, and a desktop
// without a tray.
class TestTrayMode : public QObject, private MainWindowFixture {
    Q_OBJECT
private Q_SLOTS:
    void init() { setUpWindowFixture(); }
    void cleanup() { tearDownWindowFixture(); }
    void testToTrayAndBack();
    void testOtherClicksDoNothing_data();
    void testOtherClicksDoNothing();
    void testRestorePassword_data();
    void testRestorePassword();
    void testWrongCharacterKeptAfterTimeOut();
    void testSecondClickKeepsTheTime();
    void testPasswordWindowStaysOnScreen();
    void testNoTrayOnTheDesktop();
    void testPanelsToggledInTray();
    void testIconAndItsRemoval();
    void testEveryWindowWaitsInTheTray();
    void testWindowsComeBackAsTheyWere();
    void testFocusMovedByTheMinimisingIsNoChoice();
    void testNothingReachedAroundThePassword();

private:
    // The window over a record with the tray mode set and `password`, on a desktop with a tray.
    void openWithTray(const QString &password = {});
    void minimise();
    TrayMode &tray() const { return *m_window->trayMode(); }
    QLineEdit *passwordEdit() const
    {
        return tray().passwordWindow().findChild<QLineEdit *>(u"password"_s);
    }
    void type(const QString &text) const
    {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, passwordEdit(), Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
    }
};

void TestTrayMode::openWithTray(const QString &password)
{
    OptionsRecord options = OptionsRecord::defaults();
    TraySettings(options).setMinimizeToTray(true);
    TraySettings(options).setRestorePassword(password);
    saveOptions(options);
    QVERIFY(openWindow());
    m_window->setTrayAvailable(true);
    QCursor::setPos(400, 300); // an icon in the middle of the screen
}

void TestTrayMode::minimise()
{
    m_window->showMinimized();
    QTRY_VERIFY(tray().inTray());
}

void TestTrayMode::testToTrayAndBack()
{
    openWithTray();
    minimise();
    QVERIFY(m_window->isHidden()); // its taskbar entry with it
    QVERIFY(tray().icon().isVisible());

    tray().iconActivated(QSystemTrayIcon::Trigger);
    QVERIFY(!tray().inTray());
    QVERIFY(m_window->isVisible());
    QVERIFY(!m_window->isMinimized());
    QVERIFY(!tray().icon().isVisible());
    QVERIFY(tray().passwordWindow().isHidden());

    // With the mode off, minimising is ordinary.
    control<QCheckBox>(u"minimizeToTray"_s)->setChecked(false);
    m_window->showMinimized();
    QTest::qWait(20);
    QVERIFY(!tray().inTray());
    QVERIFY(!m_window->isHidden());
    m_window->showNormal();
}

void TestTrayMode::testOtherClicksDoNothing_data()
{
    QTest::addColumn<QSystemTrayIcon::ActivationReason>("reason");
    QTest::newRow("right button") << QSystemTrayIcon::Context;
    QTest::newRow("double click") << QSystemTrayIcon::DoubleClick;
    QTest::newRow("middle button") << QSystemTrayIcon::MiddleClick;
    QTest::newRow("unknown") << QSystemTrayIcon::Unknown;
}

void TestTrayMode::testOtherClicksDoNothing()
{
    QFETCH(QSystemTrayIcon::ActivationReason, reason);
    openWithTray(u"secret"_s);
    minimise();
    tray().iconActivated(reason);
    QVERIFY(tray().inTray());
    QVERIFY(m_window->isHidden());
    QVERIFY(tray().passwordWindow().isHidden());
    tray().restoreFromTray();
}

void TestTrayMode::testRestorePassword_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("restored");

    QTest::newRow("all but the last character") << u"пароль1"_s << u"пароль"_s << false;
    QTest::newRow("the last character restores at once") << u"пароль1"_s << u"пароль1"_s << true;
    QTest::newRow("compared case-sensitively") << u"Secret"_s << u"secret"_s << false;
    QTest::newRow("the password inside a longer text") << u"ab"_s << u"xab"_s << false;
    // Kept by an older version as "stra?e1": typed as it was set, it matches.
    QTest::newRow("set with a character the record cannot hold")
        << u"straße1"_s << u"straße1"_s << true;
}

void TestTrayMode::testRestorePassword()
{
    QFETCH(QString, password);
    QFETCH(QString, typed);
    QFETCH(bool, restored);
    openWithTray(password);
    minimise();

    tray().iconActivated(QSystemTrayIcon::Trigger);
    RestorePasswordWindow &window = tray().passwordWindow();
    QVERIFY(window.isVisible());
    QVERIFY(m_window->isHidden());
    QCOMPARE(window.pos(), QCursor::pos() - QPoint(110, 40));
    QCOMPARE(window.size(), QSize(154, 22));
    QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(window.closeTimer().isActive());
    QCOMPARE(window.closeTimer().interval(), 10000);
    QCOMPARE(passwordEdit()->echoMode(), QLineEdit::Password);

    type(typed);
    QCOMPARE(!tray().inTray(), restored);
    QCOMPARE(m_window->isVisible(), restored);
    QCOMPARE(window.isVisible(), !restored);
    // A match clears the text; anything else stays as typed.
    QCOMPARE(passwordEdit()->text(), restored ? QString() : typed);
    if (!restored)
        tray().restoreFromTray();
}

void TestTrayMode::testWrongCharacterKeptAfterTimeOut()
{
    openWithTray(u"ab1"_s);
    minimise();
    tray().iconActivated(QSystemTrayIcon::Trigger);
    RestorePasswordWindow &window = tray().passwordWindow();
    type(u"x"_s);
    window.closeTimerTimeout(); // the 10 seconds are up
    QVERIFY(window.isHidden());
    QVERIFY(!window.closeTimer().isActive());
    QVERIFY(tray().inTray());

    tray().iconActivated(QSystemTrayIcon::Trigger);
    QVERIFY(window.isVisible());
    QCOMPARE(passwordEdit()->text(), u"x"_s);
    type(u"ab1"_s);
    QVERIFY(tray().inTray()); // "xab1"
    QTest::keyClick(passwordEdit(), Qt::Key_Home);
    QTest::keyClick(passwordEdit(), Qt::Key_Delete);
    QVERIFY(!tray().inTray());
    QVERIFY(m_window->isVisible());
    QVERIFY(window.isHidden());
}

void TestTrayMode::testSecondClickKeepsTheTime()
{
    openWithTray(u"ab1"_s);
    minimise();
    tray().iconActivated(QSystemTrayIcon::Trigger);
    RestorePasswordWindow &window = tray().passwordWindow();
    QTest::qWait(150);
    const int left = window.closeTimer().remainingTime();
    QVERIFY(left < RestorePasswordWindow::ShownMilliseconds - 100);

    QCursor::setPos(QCursor::pos() + QPoint(30, 20));
    tray().iconActivated(QSystemTrayIcon::Trigger);
    QCOMPARE(window.pos(), QCursor::pos() - QPoint(110, 40));
    QVERIFY(window.closeTimer().isActive());
    QVERIFY(window.closeTimer().remainingTime() <= left);
    tray().restoreFromTray();
}

// A tray at the top of the screen: the window opens below the click, not over the icon; at the
// right edge, it comes left onto the screen.
void TestTrayMode::testPasswordWindowStaysOnScreen()
{
    openWithTray(u"ab1"_s);
    minimise();
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    QCursor::setPos(room.topRight() + QPoint(-200, 5));
    tray().iconActivated(QSystemTrayIcon::Trigger);
    RestorePasswordWindow &window = tray().passwordWindow();
    QCOMPARE(window.pos(), QCursor::pos() + QPoint(-110, 16));
    QCursor::setPos(room.bottomRight());
    tray().iconActivated(QSystemTrayIcon::Trigger);
    QCOMPARE(window.pos(), QPoint(room.right() - window.width() + 1, room.bottom() - 40));
    tray().restoreFromTray();
}

void TestTrayMode::testNoTrayOnTheDesktop()
{
    openWithTray();
    auto *note = control<QLabel>(u"noTrayLabel"_s);
    control<QAction>(u"settingsAction"_s)->trigger();
    QVERIFY(note->isHidden());

    m_window->setTrayAvailable(false);
    QVERIFY(note->isVisible());
    QVERIFY(note->text().contains(u"как обычно"_s));
    // It covers none of the panel's other controls.
    for (QWidget *other :
         note->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (other != note && other->isVisible())
            QVERIFY2(!note->geometry().intersects(other->geometry()),
                     qPrintable(other->objectName()));
    }
    // Minimising stays ordinary: hiding the window with no icon would lose the program.
    m_window->showMinimized();
    QTest::qWait(20);
    QVERIFY(!tray().inTray());
    QVERIFY(!m_window->isHidden());
    QVERIFY(!tray().icon().isVisible());
    m_window->showNormal();
}

void TestTrayMode::testPanelsToggledInTray()
{
    openWithTray();
    minimise();
    auto *fastm = control<QWidget>(u"quickMagic"_s);
    QVERIFY(fastm->isHidden());
    m_window->toggleQuickMagicPanel();
    QVERIFY(!fastm->isHidden());
    m_window->toggleQuickMagicPanel();
    QVERIFY(fastm->isHidden());
    m_window->toggleQuickMagicPanel();
    tray().iconActivated(QSystemTrayIcon::Trigger);
    QVERIFY(fastm->isVisible());
}

void TestTrayMode::testIconAndItsRemoval()
{
    openWithTray();
    QVERIFY(!m_window->windowIcon().isNull());
    QCOMPARE(tray().icon().toolTip(), u"Vatrel"_s);
    QVERIFY(!tray().icon().icon().isNull());
    minimise();
    QVERIFY(tray().icon().isVisible());
    QSystemTrayIcon &icon = tray().icon();
    m_window->close();
    QVERIFY(!icon.isVisible());
}

void TestTrayMode::testEveryWindowWaitsInTheTray()
{
    openWithTray(u"ab1"_s);
    ExtraWindows &windows = *m_window->extraWindows();
    ExtraBrowserWindow *shown = windows.openNewWindow();
    ExtraBrowserWindow *minimised = windows.openNewWindow();
    minimised->showMinimized();
    QMenu menu;
    menu.addAction(u"Пункт"_s);
    menu.popup({300, 300});
    // An error report is a box of its own: it stays up, as it does with no window at all.
    QMessageBox report(QMessageBox::Critical, u"Vatrel"_s, u"Ошибка"_s);
    report.show();
    minimise();

    for (QWidget *window : QApplication::topLevelWidgets()) {
        QVERIFY2(!window->isVisible() || window == &report,
                 qPrintable(window->objectName() + u' ' + window->windowTitle()));
    }
    // A page opens a window meanwhile: it waits with the others.
    gameBrowser()->requestNewWindow(u"/inf.pl?login=Bob"_s);
    QTRY_VERIFY(windows.window(3));
    ExtraBrowserWindow *popup = windows.window(3);
    QVERIFY(popup->isHidden());

    type(u"ab1"_s);
    QVERIFY(passwordEdit()->window()->isHidden()); // nothing was asked yet: no icon click
    tray().iconActivated(QSystemTrayIcon::Trigger);
    passwordEdit()->clear();
    type(u"ab1"_s);
    QVERIFY(!tray().inTray());
    QVERIFY(m_window->isVisible());
    for (ExtraBrowserWindow *window : {shown, minimised, popup})
        QVERIFY(window->isVisible());
    QVERIFY(minimised->isMinimized());
    QVERIFY(menu.isHidden()); // a menu is not brought back
    QVERIFY(report.isVisible());
}

void TestTrayMode::testWindowsComeBackAsTheyWere()
{
    // The player had an extra window in front, the main window, maximised, behind it, and
    // another extra window further back: they come back so, the one in front active.
    openWithTray();
    ExtraWindows &windows = *m_window->extraWindows();
    ExtraBrowserWindow *back = windows.openNewWindow();
    ExtraBrowserWindow *front = windows.openNewWindow();
    m_window->showMaximized();
    const QList<QWidget *> stacked{back, m_window.get(), front};
    for (QWidget *window : stacked) {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }
    minimise();

    struct ShowOrder : QObject {
        QList<QWidget *> shown;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            auto *window = qobject_cast<QWidget *>(watched);
            // A maximised window may hear of its showing twice.
            if (event->type() == QEvent::Show && window && window->isWindow() &&
                (shown.isEmpty() || shown.last() != window))
                shown.append(window);
            return false;
        }
    } order;
    qApp->installEventFilter(&order);
    tray().iconActivated(QSystemTrayIcon::Trigger);
    qApp->removeEventFilter(&order);
    QCOMPARE(order.shown, stacked);
    QVERIFY(m_window->isMaximized());
    QVERIFY(QTest::qWaitForWindowActive(front));
    m_window->showNormal();
}

void TestTrayMode::testFocusMovedByTheMinimisingIsNoChoice()
{
    // The player minimises the main window, in front; the window manager hands the focus to
    // an extra window on the way. The main window still comes back in front.
    openWithTray();
    ExtraBrowserWindow *extra = m_window->extraWindows()->openNewWindow();
    QVERIFY(QTest::qWaitForWindowActive(extra));
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_window->showMinimized();
    extra->activateWindow();
    QTRY_VERIFY(tray().inTray());
    QCoreApplication::processEvents();
    tray().iconActivated(QSystemTrayIcon::Trigger);
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

// In the tray, with a password set, no command of the program shows a window or acts: the
// window bar's entries, "Вернуться" and Esc of an extra window, the hotkeys.
void TestTrayMode::testNothingReachedAroundThePassword()
{
    openWithTray(u"ab1"_s);
    ExtraWindows &windows = *m_window->extraWindows();
    ExtraBrowserWindow *extra = windows.openNewWindow();
    m_window->activateWindow(); // the hotkeys work in the main window
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QVERIFY(!m_window->activeExtraWindow());
    minimise();

    windows.entryClick(1);
    QVERIFY(extra->isHidden());
    extra->returnToMainClick();
    QTest::keyClick(extra, Qt::Key_Escape);
    QVERIFY(m_window->isHidden());
    QVERIFY(tray().inTray());

    // F5 opens the trader's calculator, but not from the password window.
    tray().iconActivated(QSystemTrayIcon::Trigger);
    auto *trader = control<QWidget>(u"trader"_s);
    QVERIFY(trader->isHidden());
    QTest::keyClick(passwordEdit(), Qt::Key_F5);
    QVERIFY(trader->isHidden());
    QVERIFY(m_window->isHidden());

    // Back through the password: the same commands work again.
    type(u"ab1"_s);
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QTest::keyClick(m_window.get(), Qt::Key_F5);
    QVERIFY(trader->isVisible());
    extra->showMinimized();
    windows.entryClick(1);
    QVERIFY(!extra->isMinimized());
}

QTEST_MAIN(TestTrayMode)
#include "TestTrayMode.moc"
