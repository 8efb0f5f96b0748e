// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/DisplaySettings.h"

#include "settings/OptionsRecord.h"

bool DisplaySettings::picturesOff() const
{
    return m_record->PicturesOff;
}

void DisplaySettings::setPicturesOff(bool off)
{
    m_record->PicturesOff = off;
}

bool DisplaySettings::windowBarOnTop() const
{
    return m_record->ButtonPanelOnTop;
}

void DisplaySettings::setWindowBarOnTop(bool onTop)
{
    m_record->ButtonPanelOnTop = onTop;
}

bool DisplaySettings::alwaysFullInfo() const
{
    return m_record->AlwaysFullInfo;
}

void DisplaySettings::setAlwaysFullInfo(bool on)
{
    m_record->AlwaysFullInfo = on;
}
