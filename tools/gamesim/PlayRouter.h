// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "PlayRecords.h"
#include "SimResponse.h"
#include "World.h"

#include <QByteArray>

namespace gamesim {

class FormQuery;

// Answers what a player does with the sets, the fight and the magic. Works on state the caller
// holds locked for the length of the call, as SimRouter does.
class PlayRouter {
public:
    PlayRouter(World &world, PlayRecords &records);

    SimResponse inventory(const QString &nick) const;
    // "skmp=CODE": the speaker puts on the set of that code; the main page answers.
    SimResponse putOn(const QString &nick, const FormQuery &fields);
    // "setdown=all": the speaker takes everything off; the main page answers.
    SimResponse takeOff(const QString &nick);
    SimResponse fightForm() const;
    // /fight.pl: a radio click the form reports, or the form submitted.
    SimResponse fight(const QByteArray &query);
    // Whether the path is the page of a magic of the world ("/magic.pl" by default).
    bool isMagicPage(const QByteArray &path) const;
    SimResponse magic(const QString &nick, const QByteArray &query);
    // "attack=NICK": recorded, known nick or not; the main page answers.
    SimResponse attack(const QString &nick, const FormQuery &fields);

private:
    // `notice`: made by CityPages::notice().
    SimResponse mainPage(const QString &nick, const QString &notice = {}) const;

    World &m_world;
    PlayRecords &m_records;
};

} // namespace gamesim
