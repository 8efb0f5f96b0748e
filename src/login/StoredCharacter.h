// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// A game character of the roster: its login (the character's name in the game), its password,
// and the city server it plays on (a label of the game's cities).
struct StoredCharacter {
    QString login;
    QString password;
    QString cityServer;
};
