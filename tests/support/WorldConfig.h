// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace gamesim {
class GameSim;
}

// A configuration directory for the main window against a running local game world.
namespace WorldConfig {

struct Character {
    QString login;
    QString password;
    QString city;
};

// Ann of the world's default cast, alone in the menu.
QList<Character> defaultCharacters();

// Creates `dir` and writes "sites.ini", naming the world's domain followed by `moreSites`
// (lines such as "SupportSite=\n") and the world's other sites that `moreSites` leaves out, and
// "options.vtl" with `characters` in the menu. False when a file could not be written.
bool write(const QString &dir, const gamesim::GameSim &sim, const QByteArray &moreSites = {},
           const QList<Character> &characters = defaultCharacters());

// The targets of the requests the world received for `host`, in order.
QList<QByteArray> targetsOn(const gamesim::GameSim &sim, const QByteArray &host);

} // namespace WorldConfig
