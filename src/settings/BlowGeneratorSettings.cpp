// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/BlowGeneratorSettings.h"

#include "settings/OptionsRecord.h"

QPoint BlowGeneratorSettings::place() const
{
    return {m_record->GenLeft, m_record->GenTop};
}

void BlowGeneratorSettings::setPlace(QPoint place)
{
    m_record->GenLeft = qint16(place.x());
    m_record->GenTop = qint16(place.y());
}
