// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "World.h"

using namespace Qt::Literals::StringLiterals;

namespace gamesim {

namespace {

constexpr int kFirstPlayerId = 10000001;

} // namespace

World World::defaults()
{
    World world;
    // The same labels as the client's default site settings.
    world.cities = {u"capital"_s,   u"sandcity"_s,  u"mooncity"_s, u"frostcity"_s,
                    u"rivercity"_s, u"stonecity"_s, u"windcity"_s, u"ashcity"_s};
    // One of each alignment the filters tell apart, some injured, one Cyrillic nick.
    world.players = {
        {u"Ann"_s, u"ann1"_s, u"capital"_s, 12, u"7"_s, QString()},
        {u"Bob"_s, u"bob1"_s, u"sandcity"_s, 8, u"1.5"_s, u"легкая травма"_s},
        {u"Воин"_s, u"меч"_s, u"capital"_s, 10, u"3"_s, u"средняя травма"_s},
        {u"Grey"_s, u"grey1"_s, u"mooncity"_s, 0, u"0"_s, QString()},
        {u"Tarman"_s, u"tar1"_s, u"capital"_s, 20, u"3.01"_s, u"тяжелая травма"_s},
        {u"Chaos"_s, u"chaos1"_s, u"frostcity"_s, 5, u"2"_s, QString()},
    };
    world.rooms = {u"Торговый Зал"_s, u"Комиссионка"_s, u"Зал Воинов"_s, u"Бойцовский клуб"_s};
    world.chatSys = u"1"_s;
    world.chatOm = u"0"_s;
    world.chatLid = u"77"_s;
    world.clr1 = u"000000"_s;
    // One name with "&", which the inventory escapes and the client reads back.
    world.sets = {{u"Боевой"_s, u"a1b2c3d4e5"_s},
                  {u"Мирный"_s, u"f6g7h8i9j0"_s},
                  {u"Охота & рыбалка"_s, u"k1l2m3n4o5"_s}};
    world.magic = {
        {false, u"Лечение"_s, u"/magic.pl"_s, u"heal"_s, QString(), u"1"_s},
        {false, u"Невидимость"_s, u"/magic.pl"_s, u"invis"_s, QString(), u"2"_s},
        {true, u"Огненный шар"_s, u"/magic.pl"_s, u"fire"_s, u"x"_s, u"3"_s},
    };
    return world;
}

qsizetype World::playerIndex(const QString &nick) const
{
    for (qsizetype i = 0; i < players.size(); ++i) {
        if (players[i].nick.compare(nick, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString World::playerId(qsizetype index)
{
    return QString::number(kFirstPlayerId + index);
}

qsizetype World::playerIndexById(QStringView id) const
{
    bool ok = false;
    const qlonglong number = id.toLongLong(&ok);
    if (!ok || number < kFirstPlayerId || number - kFirstPlayerId >= players.size())
        return -1;
    return qsizetype(number - kFirstPlayerId);
}

QString World::roomTitleOf(int room) const
{
    return hasRoom(room) ? rooms[room - 1] : u"Комната %1"_s.arg(room);
}

int World::roomOf(const QString &nick) const
{
    const qsizetype index = playerIndex(nick);
    return index < 0 ? 1 : players[index].room;
}

World World::shownAt(qint64 elapsedSeconds) const
{
    World shown = *this;
    if (traumaCycleSeconds <= 0)
        return shown;
    const qint64 period = elapsedSeconds / traumaCycleSeconds;
    for (qsizetype i = 0; i < shown.players.size(); ++i) {
        if ((period + i) % 2 != 0)
            shown.players[i].trauma.clear();
    }
    return shown;
}

qsizetype World::setIndex(const QString &code) const
{
    for (qsizetype i = 0; i < sets.size(); ++i) {
        if (sets[i].code == code)
            return i;
    }
    return -1;
}

QString World::magicName(const QString &useValue) const
{
    for (const MagicCall &call : magic) {
        if (call.useValue == useValue)
            return call.name;
    }
    return useValue;
}

} // namespace gamesim
