// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

struct OptionsRecord;

// The tray mode's settings: whether minimising goes to the tray, and the password that brings
// the windows back from it (empty: none).
class TraySettings {
public:
    static constexpr int RestorePasswordCapacity = 15;

    explicit TraySettings(OptionsRecord &record) : m_record(&record) {}

    bool minimizeToTray() const;
    void setMinimizeToTray(bool on);
    QString restorePassword() const;
    // Cut to RestorePasswordCapacity characters, what the record holds.
    void setRestorePassword(const QString &password);

private:
    OptionsRecord *m_record;
};
