// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "settings/TraySettings.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>

#include <memory>

class QEventLoopLocker;
class QWidget;
class RestorePasswordWindow;

// The tray mode: with "Сворачиваться в трэй" set, minimising hides every window of the program,
// their taskbar entries with them, and shows the program's icon in the notification area. A
// left click on the icon brings them all back, or, with a restore password set, opens the
// password window at the cursor, which brings them back once the password is typed. They come
// back as they were: in the order the player last had them in front, the last one on top and
// active, a maximised main window maximised. Windows the program opens meanwhile (a page's
// pop-up, say) wait for the return and come on top; only error reports show.
//
// While in the tray the program keeps running with no window shown: it ends when the player
// closes the main window or quits, never because the last visible window went.
//
// Where the desktop has no notification area, minimising stays ordinary: a hidden window with
// no icon to bring it back would lose the program.
class TrayMode : public QObject {
    Q_OBJECT

public:
    // `window` is the main window; `settings` holds the switch and the restore password.
    TrayMode(QWidget &window, TraySettings settings, QObject *parent = nullptr);
    ~TrayMode() override;

    // Whether the desktop shows tray icons; the desktop's answer unless a test set one.
    bool trayAvailable() const { return m_trayAvailable; }
    void setTrayAvailable(bool available) { m_trayAvailable = available; }

    // The main window was minimised: to the tray, when the mode is on and there is a tray.
    void hideToTray();
    // Brings the windows back from the tray: the icon goes, the main window shows in front.
    void restoreFromTray();
    // Shows a window of the program; in the tray, it waits for the return.
    void showWindow(QWidget &window);
    // A click on the icon: only the left button's counts.
    void iconActivated(QSystemTrayIcon::ActivationReason reason);
    // At exit: the icon goes in any case.
    void removeIcon();

    bool inTray() const { return m_inTray; }
    // Whether the restore password keeps the program: the mode is on, with a password, on a
    // desktop with a tray. What it hides must not show meanwhile (a notice's text, say).
    bool passwordGuards() const;
    QSystemTrayIcon &icon() { return m_icon; }
    RestorePasswordWindow &passwordWindow() { return *m_passwordWindow; }

private:
    // A window left up in the tray: the password window, and error reports, which are message
    // boxes of their own with no window behind them.
    bool staysUpInTray(const QWidget &window) const;
    void stayInTray(bool keepRunning);
    // A window of the program came to the front: it is the last in m_frontOrder.
    void windowActivated();
    // `windows` from the one longest out of front to the one in front last.
    void sortByFront(QList<QWidget *> &windows) const;

    QWidget &m_window;
    TraySettings m_settings;
    bool m_trayAvailable;
    bool m_inTray = false;
    QSystemTrayIcon m_icon;
    RestorePasswordWindow *m_passwordWindow;
    // Hidden in the tray and shown on the return, in this order: the last one ends on top.
    QList<QPointer<QWidget>> m_waitingWindows;
    QList<QPointer<QWidget>> m_frontOrder; // the windows activated, the last one most recently
    Qt::WindowStates m_mainWindowState;    // the main window's, as it went to the tray
    std::unique_ptr<QEventLoopLocker> m_keepRunning;
};
