// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/ChatFlooderSettings.h"

#include "settings/OptionsRecord.h"

bool ChatFlooderSettings::tradeRoomsOnly() const
{
    return m_record->TradeRoomsOnly;
}

void ChatFlooderSettings::setTradeRoomsOnly(bool on)
{
    m_record->TradeRoomsOnly = on;
}
