// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "World.h"

#include <QString>

namespace gamesim {

// The magic of the main page and the page a magic leads to.
namespace MagicPages {

// "<p id="magic">" with one link per magic of the world, each calling magicklogin(...) or
// UseMagick(...) of the page's script.
QString links(const World &world);
// The script file "/js/magic.js" with the two functions the links call: each asks for a nick,
// then goes to the magic's page. The page loads it from the file, as the game does, so that
// the page's own text holds the calls only.
QString script();
QString applied(const QString &name, const QString &nick);

} // namespace MagicPages

} // namespace gamesim
