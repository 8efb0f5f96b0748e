// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

class Browser;
class BrowserFactory;

// The four browsers of the main window: the game, which the player sees, and three hidden ones
// that talk to the game in the background: private chat lines, the sets' inventory page and
// the version page. The factory makes them; they are children of this object.
class GameBrowsers : public QObject {
    Q_OBJECT
public:
    GameBrowsers(BrowserFactory &factory, QObject *parent);

    Browser *game() const { return m_game; }
    Browser *privateChat() const { return m_privateChat; }
    Browser *sets() const { return m_sets; }
    Browser *version() const { return m_version; }

private:
    Browser *m_game;
    Browser *m_privateChat;
    Browser *m_sets;
    Browser *m_version;
};
