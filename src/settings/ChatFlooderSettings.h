// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

struct OptionsRecord;

// The chat flooder's switch "Только в торговом и комиссионке": speak only in the two trade rooms.
class ChatFlooderSettings {
public:
    explicit ChatFlooderSettings(OptionsRecord &record) : m_record(&record) {}

    bool tradeRoomsOnly() const;
    void setTradeRoomsOnly(bool on);

private:
    OptionsRecord *m_record;
};
