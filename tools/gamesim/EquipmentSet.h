// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace gamesim {

// A set of equipment a character may put on at once, as the inventory lists it.
struct EquipmentSet {
    QString name;
    QString code; // what the put-on link sends as "skmp"
};

} // namespace gamesim
