// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "EquipmentSet.h"
#include "MagicCall.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace gamesim {

struct Player {
    QString nick;
    QString password;
    QString city; // label of the player's city server
    int level = 0;
    QString alignment; // the game's code: "0" grey, "3" dark, "7" neutral, "2" chaos, "1..." light
    QString trauma;    // empty: not injured
    int room = 1;      // the chat room the player is in, numbered from 1 as in World::rooms
    QString wornSet{}; // code of the set the player wears; empty: nothing on
    QString clan{};    // empty: none
};

// Players the online list shows besides the world's own, made up by number: "Толпа000001" and
// on, grey, level 1, injured, each trauma "травма" followed by `padding` letters "x". They are
// in the list only; nobody logs in as one.
struct OnlineCrowd {
    int count = 0;
    int room = 1;
    int padding = 0;
};

// A line of the chat said before the server started, by anyone.
struct HistoryLine {
    QString speaker;
    QString text;
};

// Everything the game world holds that a test or a scenario may set.
struct World {
    QStringList cities;               // eight labels, "capital" first by default
    QList<Player> players;            // characters that can log in; all of them are online
    QStringList rooms;                // titles of the chat rooms; room N is rooms[N - 1]
    QString chatSys, chatOm, chatLid; // hidden fields of the chat input form
    QString chatDraft;                // what the chat input holds as it loads, as if typed
    QString clr1;                     // value of the top page's script variable CLR1
    // 0: every trauma shows at all times. Otherwise the injured come and go in periods of this
    // many seconds, see shownAt().
    int traumaCycleSeconds = 0;
    QList<EquipmentSet> sets; // every character may put on any of them, in inventory order
    QList<MagicCall> magic;   // offered on every main page, in this order
    // 0: the chat frame shows the lines said up to its load and asks for no more. Otherwise its
    // script asks for the lines said since, this often.
    int chatPollMilliseconds = 0;
    // Other players talk now and then (DemoChatter). The program runs the talk; a GameSim made
    // in a test does not.
    bool demoChatter = false;

    // Made-up lines the chat holds from the start (ChatLog::sayPresetLines), before the history:
    // a chat frame of many lines.
    int presetChatLines = 0;

    // What a broken or hostile server does.
    OnlineCrowd crowd;
    QList<HistoryLine> chatHistory; // said as the server is made, before any line of a client
    int frameDepth = 0;             // iframes nested in each other at the foot of the main page
    // Requests whose target starts with one of these get the first half of their page, then
    // a blank every fifth of a second, never the rest (stalled), or nothing more before the
    // server closes the connection (cut).
    QStringList stalledTargets;
    QStringList cutTargets;
    static World defaults();

    // Index into players of the nick, compared without case as the game does; -1 for none.
    qsizetype playerIndex(const QString &nick) const;
    // A player's number on information pages: eight digits, from the place in the list.
    static QString playerId(qsizetype index);
    // Index of the player with that number; -1 for none.
    qsizetype playerIndexById(QStringView id) const;

    bool hasRoom(int room) const { return room >= 1 && room <= rooms.size(); }
    // The title of a room; a room the world lacks is a plain "Комната N".
    QString roomTitleOf(int room) const;
    // The room the nick is in; room 1 for a nick the world lacks.
    int roomOf(const QString &nick) const;
    // The world as it shows `elapsedSeconds` after the server started: with a trauma cycle,
    // player i keeps the trauma only while (elapsedSeconds / cycle + i) is even, so half of
    // the injured heal and the other half get hurt at every turn of the cycle.
    World shownAt(qint64 elapsedSeconds) const;

    // Index into sets of the code, compared exactly; -1 for none.
    qsizetype setIndex(const QString &code) const;
    // The name the world gives the magic of that use value; the use value when it has none.
    QString magicName(const QString &useValue) const;
};

} // namespace gamesim
