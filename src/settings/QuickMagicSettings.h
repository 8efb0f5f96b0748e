// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

struct OptionsRecord;

// Quick magic's switch: while on, every main page that may offer magic is scanned for it.
class QuickMagicSettings {
public:
    explicit QuickMagicSettings(OptionsRecord &record) : m_record(&record) {}

    bool enabled() const;
    void setEnabled(bool on);

private:
    OptionsRecord *m_record;
};
