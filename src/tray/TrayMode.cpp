// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tray/TrayMode.h"

#include "tray/RestorePasswordWindow.h"
#include "ui/AppIcon.h"

#include <QApplication>
#include <QCursor>
#include <QEventLoopLocker>
#include <QMessageBox>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>

using namespace Qt::Literals::StringLiterals;

TrayMode::TrayMode(QWidget &window, TraySettings settings, QObject *parent)
    : QObject(parent), m_window(window), m_settings(settings),
      m_trayAvailable(QSystemTrayIcon::isSystemTrayAvailable()),
      m_passwordWindow(new RestorePasswordWindow([this] { return m_settings.restorePassword(); }))
{
    // The window's own, when it has one: reading the icon's files again costs the start-up time.
    m_icon.setIcon(window.windowIcon().isNull() ? AppIcon::icon() : window.windowIcon());
    m_icon.setToolTip(u"Vatrel"_s);
    connect(&m_icon, &QSystemTrayIcon::activated, this, &TrayMode::iconActivated);
    connect(m_passwordWindow, &RestorePasswordWindow::restoreRequested, this,
            &TrayMode::restoreFromTray);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &TrayMode::windowActivated);
}

TrayMode::~TrayMode()
{
    delete m_passwordWindow;
}

bool TrayMode::staysUpInTray(const QWidget &window) const
{
    return &window == m_passwordWindow ||
           (qobject_cast<const QMessageBox *>(&window) && !window.parentWidget());
}

void TrayMode::stayInTray(bool keepRunning)
{
    // Qt ends the program when its last visible window closes, and a window in the tray is
    // hidden: dismissing an error box would end it behind the player's back.
    if (keepRunning && !m_keepRunning)
        m_keepRunning = std::make_unique<QEventLoopLocker>();
    else if (!keepRunning)
        m_keepRunning.reset();
}

bool TrayMode::passwordGuards() const
{
    return m_settings.minimizeToTray() && m_trayAvailable &&
           !m_settings.restorePassword().isEmpty();
}

void TrayMode::windowActivated()
{
    // Minimising the main window on its way to the tray, the window manager hands the focus to
    // another window: that is no choice of the player's.
    if (m_window.isMinimized() || m_inTray)
        return;
    QWidget *active = QApplication::activeWindow();
    m_frontOrder.removeIf(
        [active](const QPointer<QWidget> &window) { return !window || window == active; });
    if (active && active != m_passwordWindow)
        m_frontOrder.append(active);
}

void TrayMode::sortByFront(QList<QWidget *> &windows) const
{
    // Never in front comes first: a window opened behind the others stays behind them.
    const auto rank = [this](QWidget *window) { return m_frontOrder.indexOf(window); };
    std::stable_sort(windows.begin(), windows.end(),
                     [&rank](QWidget *a, QWidget *b) { return rank(a) < rank(b); });
}

void TrayMode::hideToTray()
{
    if (!m_settings.minimizeToTray() || !m_trayAvailable || m_inTray)
        return;
    m_inTray = true;
    stayInTray(true);
    QList<QWidget *> shown{&m_window};
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window != &m_window && window->isVisible() && !staysUpInTray(*window))
            shown.append(window);
    }
    sortByFront(shown);
    m_mainWindowState = m_window.windowState() & ~Qt::WindowMinimized;
    m_icon.show();
    for (QWidget *window : shown) {
        const Qt::WindowType type = window->windowType();
        if (type == Qt::Popup || type == Qt::ToolTip) {
            window->close(); // a menu or a hint has no place after the return
            continue;
        }
        m_waitingWindows.append(window);
        window->hide();
    }
}

void TrayMode::restoreFromTray()
{
    m_passwordWindow->hide();
    if (!m_inTray)
        return;
    m_inTray = false;
    m_icon.hide();
    QWidget *top = &m_window;
    for (const QPointer<QWidget> &window : std::exchange(m_waitingWindows, {})) {
        if (!window)
            continue;
        if (window == &m_window)
            m_window.setWindowState(m_mainWindowState); // maximised, say, as it was
        window->show();
        if (window->isMinimized())
            continue; // it stays down, as the player left it
        window->raise();
        top = window;
    }
    top->activateWindow();
    stayInTray(false); // after the windows show, or Qt would find none and end the program
}

void TrayMode::showWindow(QWidget &window)
{
    if (!m_inTray) {
        window.show();
        return;
    }
    if (!m_waitingWindows.contains(&window))
        m_waitingWindows.append(&window);
}

void TrayMode::iconActivated(QSystemTrayIcon::ActivationReason reason)
{
    if (reason != QSystemTrayIcon::Trigger || !m_inTray)
        return;
    if (m_settings.restorePassword().isEmpty())
        restoreFromTray();
    else
        m_passwordWindow->showAt(QCursor::pos() - QPoint(110, 40));
}

void TrayMode::removeIcon()
{
    m_icon.hide();
    stayInTray(false);
}
