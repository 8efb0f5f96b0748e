// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// One equipment set of the character: its name as the game shows it, and the code its put-on
// link carries. An entry with an empty name is not in use; one with an empty code cannot be
// put on.
struct SetEntry {
    QString name;
    QString code;

    bool inUse() const { return !name.isEmpty(); }
    friend bool operator==(const SetEntry &, const SetEntry &) = default;
};
