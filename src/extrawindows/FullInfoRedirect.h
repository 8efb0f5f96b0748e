// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QUrl>

class GameEndpoints;

// With "Всегда показывать полную информация" on, an extra window shows a character on the
// alternative information site instead of the game's own information page.
namespace FullInfoRedirect {

// Where a navigation to `address` (an event's encoded address) goes instead: the alternative
// site's page by login for "<.domain>/inf.pl?login=...", by key for any other
// "<.domain>/inf.pl?...", the rest of the address after that text carried over. Invalid when
// the address is no information page of the game, or the settings name no alternative site.
QUrl target(const QString &address, const GameEndpoints &endpoints);

} // namespace FullInfoRedirect
