// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QString>

namespace gamesim {

// One frame of the game's top page: its name and its address, relative to the city server.
struct FrameEntry {
    QString name;
    QString src;
};

// Which frame of the game's top page holds which page, written once: the world's frameset is
// made from it, and the tests' in-memory pages and the browser contract read it.
namespace FrameTable {

// The frames in window.frames order. The main frame's address ends with `random`; the online
// frame shows `room`.
QList<FrameEntry> frames(const QString &random, int room);
// The online list of `room`, as the online frame loads it.
QString onlineSource(int room);

} // namespace FrameTable

} // namespace gamesim
