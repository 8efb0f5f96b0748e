// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class FakeWeb;
namespace gamesim {
struct World;
}

// The game's pages on one city server, in memory, laid out as the local game world serves
// them: the top frameset with its ten frames, the chat frames, the main page, the fight page,
// the information page. For tests of features that work on the game's frames through a FakeBrowser.
namespace FakeGamePages {

// `cityUrl` is the city server's root, "http://capital.localhost:18080/".
void install(FakeWeb &web, const QString &cityUrl, const gamesim::World &world);

} // namespace FakeGamePages
