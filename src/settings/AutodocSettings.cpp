// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/AutodocSettings.h"

#include "settings/OptionsRecord.h"

#include <algorithm>

AutodocFilter AutodocSettings::filter() const
{
    AutodocFilter filter;
    filter.grey = m_record->AutodocGrey;
    filter.dark = m_record->AutodocDark;
    filter.neutral = m_record->AutodocNeutral;
    filter.light = m_record->AutodocLight;
    filter.minLevel = m_record->AutodocMinLevel;
    filter.maxLevel = m_record->AutodocMaxLevel;
    return filter;
}

void AutodocSettings::setFilter(const AutodocFilter &filter)
{
    m_record->AutodocGrey = filter.grey;
    m_record->AutodocDark = filter.dark;
    m_record->AutodocNeutral = filter.neutral;
    m_record->AutodocLight = filter.light;
    m_record->AutodocMinLevel = quint8(std::clamp(filter.minLevel, 0, 255));
    m_record->AutodocMaxLevel = quint8(std::clamp(filter.maxLevel, 0, 255));
}
