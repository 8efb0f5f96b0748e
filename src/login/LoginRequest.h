// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class Browser;
class GameEndpoints;

// Logs a character in: posts the game's login form to the character's own city server in
// `gameBrowser`. The answer replaces the whole page; nothing here reads it, and a wrong password or
// an unreachable server shows only there.
void sendLoginRequest(Browser &gameBrowser, const GameEndpoints &endpoints, const QString &login,
                      const QString &password, const QString &cityServer);
