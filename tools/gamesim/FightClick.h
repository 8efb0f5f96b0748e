// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace gamesim {

// A radio button of the fight form clicked, as the form's script reported it.
struct FightClick {
    QString name;  // the group: "defend", "attack0".."attack2"
    QString value; // "1".."5"
};

} // namespace gamesim
