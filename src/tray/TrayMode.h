// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QSystemTrayIcon>

class QWidget;
class RestorePasswordWindow;
struct OptionsRecord;

// The tray mode: with "Сворачиваться в трэй" set, minimising hides the main window, its
// taskbar entry with it, and shows the program's icon in the notification area. A left click
// on the icon brings the window back, or, with a restore password set, opens the password
// window at the cursor, which brings it back once the password is typed.
//
// Where the desktop has no notification area, minimising stays ordinary: a hidden window with
// no icon to bring it back would lose the program.
class TrayMode : public QObject {
    Q_OBJECT

public:
    // `window` is the main window; `options` holds the switch and the restore password.
    TrayMode(QWidget &window, const OptionsRecord &options, QObject *parent = nullptr);
    ~TrayMode() override;

    // Whether the desktop shows tray icons; the desktop's answer unless a test set one.
    bool trayAvailable() const { return m_trayAvailable; }
    void setTrayAvailable(bool available) { m_trayAvailable = available; }

    // The main window was minimised: to the tray, when the mode is on and there is a tray.
    void hideToTray();
    // Brings the window back from the tray: the icon goes, the window shows in front.
    void restoreFromTray();
    // A click on the icon: only the left button's counts.
    void iconActivated(QSystemTrayIcon::ActivationReason reason);
    // At exit: the icon goes in any case.
    void removeIcon();

    bool inTray() const { return m_inTray; }
    QSystemTrayIcon &icon() { return m_icon; }
    RestorePasswordWindow &passwordWindow() { return *m_passwordWindow; }

private:
    QWidget &m_window;
    const OptionsRecord &m_options;
    bool m_trayAvailable;
    bool m_inTray = false;
    QSystemTrayIcon m_icon;
    RestorePasswordWindow *m_passwordWindow;
};
