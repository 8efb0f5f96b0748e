// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tray/TrayMode.h"

#include "settings/OptionsRecord.h"
#include "tray/RestorePasswordWindow.h"
#include "ui/AppIcon.h"

#include <QCursor>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

TrayMode::TrayMode(QWidget &window, const OptionsRecord &options, QObject *parent)
    : QObject(parent), m_window(window), m_options(options),
      m_trayAvailable(QSystemTrayIcon::isSystemTrayAvailable()),
      m_passwordWindow(
          new RestorePasswordWindow([this] { return m_options.RestorePassword.text(); }))
{
    m_icon.setIcon(AppIcon::icon());
    m_icon.setToolTip(u"Vatrel"_s);
    connect(&m_icon, &QSystemTrayIcon::activated, this, &TrayMode::iconActivated);
    connect(m_passwordWindow, &RestorePasswordWindow::restoreRequested, this,
            &TrayMode::restoreFromTray);
}

TrayMode::~TrayMode()
{
    delete m_passwordWindow;
}

void TrayMode::hideToTray()
{
    if (!m_options.MinimizeToTray || !m_trayAvailable || m_inTray)
        return;
    m_inTray = true;
    m_icon.show();
    m_window.hide();
}

void TrayMode::restoreFromTray()
{
    m_passwordWindow->hide();
    if (!m_inTray)
        return;
    m_inTray = false;
    m_icon.hide();
    m_window.showNormal();
    m_window.raise();
    m_window.activateWindow();
}

void TrayMode::iconActivated(QSystemTrayIcon::ActivationReason reason)
{
    if (reason != QSystemTrayIcon::Trigger || !m_inTray)
        return;
    if (m_options.RestorePassword.text().isEmpty())
        restoreFromTray();
    else
        m_passwordWindow->showAt(QCursor::pos() - QPoint(110, 40));
}

void TrayMode::removeIcon()
{
    m_icon.hide();
}
