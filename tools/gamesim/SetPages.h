// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "World.h"

#include <QString>

namespace gamesim {

// The equipment sets as the pages show them.
namespace SetPages {

// "<p id="worn">…</p>": the name of the set with code `worn`, or that nothing is on. A code no
// set of the world has shows as its own name.
QString wornLine(const World &world, const QString &worn);
// The inventory: the worn line, then each set with its put-on link, then "Снять все".
QString inventory(const World &world, const QString &worn);

} // namespace SetPages

} // namespace gamesim
