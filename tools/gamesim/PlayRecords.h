// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Attack.h"
#include "FightClick.h"
#include "MagicUse.h"

#include <QList>
#include <QString>

namespace gamesim {

// What the players did on the fight and magic pages and to each other, in arrival order, for
// tests to read.
struct PlayRecords {
    QList<FightClick> fightClicks;
    QList<QString> fightSubmissions; // the query of each submitted fight form, as received
    QList<MagicUse> magicUses;
    QList<Attack> attacks;
};

} // namespace gamesim
