// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "World.h"

#include <QString>

namespace gamesim {

// The pages of the sites beside the game's city servers.
namespace SitePages {

// The game's front page with a login form posting to `enterUrl`.
QString frontPage(const QString &enterUrl);
QString fullInformation(const World &world, qsizetype playerIndex);
QString noFullInformation(const QString &who);
QString analysis(const QString &nick);
QString forum();
QString versionPage();

} // namespace SitePages

} // namespace gamesim
