// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "browser/Browser.h"

#include <QObject>
#include <QPointer>

class BrowserFactory;
class QUrl;

// The browsers of the main window: the game, which the player sees, and hidden ones that talk to
// the game in the background: private chat lines and the sets' inventory page, made with the
// window, and the version page's, made for each request. The factory makes them; they are
// children of this object.
class GameBrowsers : public QObject {
    Q_OBJECT
public:
    GameBrowsers(BrowserFactory &factory, QObject *parent);

    Browser *game() const { return m_game; }
    Browser *privateChat() const { return m_privateChat; }
    Browser *sets() const { return m_sets; }
    // The version page's browser while its request is under way, otherwise null.
    Browser *version() const { return m_version; }

    // Requests the version page in a hidden browser of its own, which goes once its load has
    // ended: nobody reads the page, and kept, it would keep a renderer of the support site for
    // the program's life. A request still under way is dropped for the new one.
    void requestVersionPage(const QUrl &page);

private:
    BrowserFactory &m_factory;
    Browser *m_game;
    Browser *m_privateChat;
    Browser *m_sets;
    QPointer<Browser> m_version;
};
