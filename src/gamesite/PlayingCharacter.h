// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>

class Browser;
class GameEndpoints;

// Who plays in the game browser, as far as the program can tell: the character the menu
// logged in, until the game shows its front page or takes a login that the program did not
// post (the player's own, through the game's form). Empty while nobody is known: no private
// line is then the player's for sure, and the program's own lines are told by their text alone.
//
// The menu's character slot (GameSession) is another thing: it stays until the next login
// command, since the equipment sets belong to it.
class PlayingCharacter : public QObject {
    Q_OBJECT

public:
    PlayingCharacter(Browser &gameBrowser, const GameEndpoints &endpoints,
                     QObject *parent = nullptr);

    // The character's login; empty when not known.
    QString login() const { return m_login; }

    // The menu is about to post the login of `login` (to `postUrl`): that character plays
    // once the post goes.
    void loggingIn(const QString &login, const QString &postUrl);
    // Nobody is known to play: the player logs in by hand.
    void forget();

private:
    void gameBeforeNavigate(const QString &url);

    const GameEndpoints &m_endpoints;
    QString m_login;
    QString m_ownPostDue; // the address of the menu's login post, until it goes
};
