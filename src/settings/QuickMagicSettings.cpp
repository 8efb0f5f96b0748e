// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/QuickMagicSettings.h"

#include "settings/OptionsRecord.h"

bool QuickMagicSettings::enabled() const
{
    return m_record->FastMagicEnabled;
}

void QuickMagicSettings::setEnabled(bool on)
{
    m_record->FastMagicEnabled = on;
}
