// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace gamesim {

// The fight: the form where the player picks a defence and three blows, and its answer.
namespace FightPages {

// The form "fight": radio groups "defend", "attack0", "attack1", "attack2" of values "1".."5",
// then the submit "go". Each radio reports its click to /fight.pl?click=..., staying on the page.
// The page's script function moveSubmitFirst() moves the submit to the front of the form.
QString form();
QString moveMade();

} // namespace FightPages

} // namespace gamesim
