// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace gamesim {

// An attack: the request "/main.pl?attack=NICK" a player sends on a character.
struct Attack {
    QString speaker; // from the nick cookie
    QString target;  // the nick as sent, decoded; a nick the world lacks too
};

} // namespace gamesim
