// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Attack.h"
#include "ChatLine.h"
#include "FightClick.h"
#include "MagicUse.h"
#include "RecordedRequest.h"
#include "World.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace gamesim {

// The local game world: an HTTP server on 127.0.0.1, on a thread of its own, that plays the
// game's city servers (told apart by the host name "<label>.localhost:<port>") and the other
// sites. It records every request before answering it. Every public call is thread-safe.
class GameSim {
public:
    explicit GameSim(World world = World::defaults());
    ~GameSim(); // stops
    GameSim(const GameSim &) = delete;
    GameSim &operator=(const GameSim &) = delete;

    // Listens on 127.0.0.1:port, 0 for any free port. False on failure, see error().
    bool start(quint16 port = 0);
    void stop();
    QString error() const;
    quint16 port() const;                        // 0 while stopped
    QString domain() const;                      // "localhost:<port>"
    QString cityUrl(const QString &label) const; // "http://<label>.localhost:<port>/"
    QString siteUrl(const QString &label) const; // "http://<label>.localhost:<port>"

    QList<RecordedRequest> requests() const; // every request so far, in arrival order
    void clearRequests();
    // A line said by another player, as if it had come through the chat: leading
    // "private [<nick>] " prefixes make it private to those nicks. The chat frames of the
    // players who see it get it at their next question for news. A blank text is no line, as a
    // blank send is none.
    void say(const QString &nick, const QString &text);
    // The chat messages said so far, as the chat frame shows them (HTML).
    QStringList chatMessages() const;
    // The chat lines said so far, in order, as the server received them.
    QList<ChatLine> chatLines() const;
    // What the players did on the fight and magic pages and to each other, in arrival order;
    // clearRequests() leaves these, clearRecords() empties them.
    QList<FightClick> fightClicks() const;   // radio clicks the fight form reported
    QList<QString> fightSubmissions() const; // each submitted fight form's query, as received
    QList<MagicUse> magicUses() const;       // magic applied
    QList<Attack> attacks() const;           // attacks sent through the main page
    void clearRecords();

    // Seconds since the server started, as the trauma cycle counts them; tests set their own.
    using Clock = std::function<qint64()>;
    void setClock(Clock secondsSinceStart);

    World world() const;
    void setWorld(const World &world);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace gamesim
