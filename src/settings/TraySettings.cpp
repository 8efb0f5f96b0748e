// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/TraySettings.h"

#include "settings/OptionsRecord.h"

bool TraySettings::minimizeToTray() const
{
    return m_record->MinimizeToTray;
}

void TraySettings::setMinimizeToTray(bool on)
{
    m_record->MinimizeToTray = on;
}

QString TraySettings::restorePassword() const
{
    return m_record->RestorePassword.text();
}

void TraySettings::setRestorePassword(const QString &password)
{
    m_record->RestorePassword.setText(password.left(RestorePasswordCapacity));
}
