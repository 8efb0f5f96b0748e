// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ScenarioFile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::Literals::StringLiterals;

namespace gamesim {

namespace {

// Reads one value of the scenario; the first fault found is the one reported.
class Reader {
public:
    QString error;

    void text(const QJsonObject &object, const QString &key, const QString &where, QString &out)
    {
        if (!error.isEmpty() || !object.contains(key))
            return;
        if (!object.value(key).isString()) {
            error = u"%1\"%2\" must be a string"_s.arg(where, key);
            return;
        }
        out = object.value(key).toString();
    }

    void number(const QJsonObject &object, const QString &key, const QString &where, int &out,
                int lowest = 0, int highest = 10000)
    {
        if (!error.isEmpty() || !object.contains(key))
            return;
        const QJsonValue value = object.value(key);
        const double number = value.toDouble();
        if (!value.isDouble() || number != double(int(number)) || number < lowest ||
            number > highest) {
            error = u"%1\"%2\" must be a whole number from %3 to %4"_s.arg(
                where, key, QString::number(lowest), QString::number(highest));
            return;
        }
        out = int(number);
    }

    void flag(const QJsonObject &object, const QString &key, bool &out)
    {
        if (!error.isEmpty() || !object.contains(key))
            return;
        if (!object.value(key).isBool()) {
            error = u"\"%1\" must be true or false"_s.arg(key);
            return;
        }
        out = object.value(key).toBool();
    }

    // A list of strings, none empty, at least one.
    void names(const QJsonObject &object, const QString &key, const QString &what, QStringList &out,
               bool lowerCase)
    {
        if (!error.isEmpty() || !object.contains(key))
            return;
        const QJsonValue value = object.value(key);
        QStringList names;
        for (const QJsonValue &name : value.toArray()) {
            if (!name.isString() || name.toString().isEmpty())
                break;
            names.append(lowerCase ? name.toString().toLower() : name.toString());
        }
        if (!value.isArray() || names.isEmpty() || names.size() != value.toArray().size()) {
            error = u"\"%1\" must be a list of %2, at least one"_s.arg(key, what);
            return;
        }
        out = names;
    }

    void players(const QJsonObject &object, QList<Player> &out)
    {
        if (!error.isEmpty() || !object.contains(u"players"_s))
            return;
        const QJsonValue value = object.value(u"players"_s);
        if (!value.isArray()) {
            error = u"\"players\" must be a list"_s;
            return;
        }
        QList<Player> players;
        const QJsonArray list = value.toArray();
        for (qsizetype i = 0; i < list.size() && error.isEmpty(); ++i) {
            const QString where = u"players[%1]: "_s.arg(i);
            if (!list[i].isObject()) {
                error = where + u"must be an object"_s;
                break;
            }
            const QJsonObject fields = list[i].toObject();
            Player player;
            text(fields, u"nick"_s, where, player.nick);
            text(fields, u"password"_s, where, player.password);
            text(fields, u"city"_s, where, player.city);
            number(fields, u"level"_s, where, player.level);
            text(fields, u"alignment"_s, where, player.alignment);
            text(fields, u"trauma"_s, where, player.trauma);
            number(fields, u"room"_s, where, player.room, 1);
            text(fields, u"wornSet"_s, where, player.wornSet);
            text(fields, u"clan"_s, where, player.clan);
            if (error.isEmpty() && player.nick.isEmpty())
                error = where + u"\"nick\" is missing"_s;
            players.append(player);
        }
        if (error.isEmpty())
            out = players;
    }

    // A list of objects, each read by `one` (which sets `error` on a fault); replaces `out`.
    template <typename T, typename ReadOne>
    void objects(const QJsonObject &object, const QString &key, QList<T> &out, ReadOne one)
    {
        if (!error.isEmpty() || !object.contains(key))
            return;
        const QJsonValue value = object.value(key);
        if (!value.isArray()) {
            error = u"\"%1\" must be a list"_s.arg(key);
            return;
        }
        QList<T> items;
        const QJsonArray list = value.toArray();
        for (qsizetype i = 0; i < list.size() && error.isEmpty(); ++i) {
            const QString where = u"%1[%2]: "_s.arg(key).arg(i);
            if (!list[i].isObject()) {
                error = where + u"must be an object"_s;
                break;
            }
            items.append(one(list[i].toObject(), where));
        }
        if (error.isEmpty())
            out = items;
    }

    // A string the item cannot go without.
    void required(const QJsonObject &object, const QString &key, const QString &where, QString &out)
    {
        if (!error.isEmpty())
            return;
        text(object, key, where, out);
        if (error.isEmpty() && out.isEmpty())
            error = u"%1\"%2\" is missing or empty"_s.arg(where, key);
    }

    EquipmentSet set(const QJsonObject &fields, const QString &where)
    {
        EquipmentSet set;
        required(fields, u"name"_s, where, set.name);
        required(fields, u"code"_s, where, set.code);
        return set;
    }

    HistoryLine historyLine(const QJsonObject &fields, const QString &where)
    {
        HistoryLine line;
        required(fields, u"speaker"_s, where, line.speaker);
        required(fields, u"text"_s, where, line.text);
        return line;
    }

    void crowd(const QJsonObject &object, OnlineCrowd &out)
    {
        if (!error.isEmpty() || !object.contains(u"crowd"_s))
            return;
        if (!object.value(u"crowd"_s).isObject()) {
            error = u"\"crowd\" must be an object"_s;
            return;
        }
        const QJsonObject fields = object.value(u"crowd"_s).toObject();
        const QString where = u"crowd: "_s;
        number(fields, u"count"_s, where, out.count, 0, 1000000);
        number(fields, u"room"_s, where, out.room, 1);
        number(fields, u"padding"_s, where, out.padding, 0, 1000000);
    }

    // A list of strings, empty allowed.
    void strings(const QJsonObject &object, const QString &key, QStringList &out)
    {
        if (!error.isEmpty() || !object.contains(key))
            return;
        QStringList items;
        for (const QJsonValue &item : object.value(key).toArray()) {
            if (item.isString() && !item.toString().isEmpty())
                items.append(item.toString());
        }
        if (!object.value(key).isArray() || items.size() != object.value(key).toArray().size()) {
            error = u"\"%1\" must be a list of non-empty strings"_s.arg(key);
            return;
        }
        out = items;
    }

    MagicCall magic(const QJsonObject &fields, const QString &where)
    {
        MagicCall magic;
        QString kind;
        required(fields, u"kind"_s, where, kind);
        if (error.isEmpty() && kind != u"login"_s && kind != u"use"_s)
            error = where + u"\"kind\" must be \"login\" or \"use\""_s;
        magic.useKind = kind == u"use"_s;
        required(fields, u"name"_s, where, magic.name);
        required(fields, u"page"_s, where, magic.page);
        required(fields, u"use"_s, where, magic.useValue);
        text(fields, u"extra"_s, where, magic.extra);
        text(fields, u"n"_s, where, magic.nValue);
        return magic;
    }
};

} // namespace

bool ScenarioFile::apply(const QByteArray &json, World &world, QString &error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        error = u"not JSON at byte %1: %2"_s.arg(parseError.offset).arg(parseError.errorString());
        return false;
    }
    if (!document.isObject()) {
        error = u"the scenario must be a JSON object"_s;
        return false;
    }
    const QJsonObject object = document.object();
    static const QStringList known = {u"cities"_s,
                                      u"players"_s,
                                      u"rooms"_s,
                                      u"chatSys"_s,
                                      u"chatOm"_s,
                                      u"chatLid"_s,
                                      u"clr1"_s,
                                      u"traumaCycleSeconds"_s,
                                      u"sets"_s,
                                      u"magic"_s,
                                      u"chatDraft"_s,
                                      u"crowd"_s,
                                      u"chatHistory"_s,
                                      u"frameDepth"_s,
                                      u"stalledTargets"_s,
                                      u"cutTargets"_s,
                                      u"chatPollMilliseconds"_s,
                                      u"demoChatter"_s,
                                      u"presetChatLines"_s};
    for (const QString &key : object.keys()) {
        if (!known.contains(key)) {
            error = u"unknown key \"%1\""_s.arg(key);
            return false;
        }
    }
    World result = world;
    Reader reader;
    reader.names(object, u"cities"_s, u"city labels"_s, result.cities, true);
    reader.players(object, result.players);
    reader.names(object, u"rooms"_s, u"room titles"_s, result.rooms, false);
    reader.text(object, u"chatSys"_s, QString(), result.chatSys);
    reader.text(object, u"chatOm"_s, QString(), result.chatOm);
    reader.text(object, u"chatLid"_s, QString(), result.chatLid);
    reader.text(object, u"clr1"_s, QString(), result.clr1);
    reader.text(object, u"chatDraft"_s, QString(), result.chatDraft);
    reader.number(object, u"traumaCycleSeconds"_s, QString(), result.traumaCycleSeconds, 0, 86400);
    reader.number(object, u"chatPollMilliseconds"_s, QString(), result.chatPollMilliseconds, 0,
                  600000);
    reader.flag(object, u"demoChatter"_s, result.demoChatter);
    reader.number(object, u"presetChatLines"_s, QString(), result.presetChatLines, 0, 100000);
    reader.objects(object, u"sets"_s, result.sets,
                   [&reader](const QJsonObject &fields, const QString &where) {
                       return reader.set(fields, where);
                   });
    reader.objects(object, u"magic"_s, result.magic,
                   [&reader](const QJsonObject &fields, const QString &where) {
                       return reader.magic(fields, where);
                   });
    reader.crowd(object, result.crowd);
    reader.objects(object, u"chatHistory"_s, result.chatHistory,
                   [&reader](const QJsonObject &fields, const QString &where) {
                       return reader.historyLine(fields, where);
                   });
    reader.number(object, u"frameDepth"_s, QString(), result.frameDepth, 0, 1000);
    reader.strings(object, u"stalledTargets"_s, result.stalledTargets);
    reader.strings(object, u"cutTargets"_s, result.cutTargets);
    if (reader.error.isEmpty() && !result.hasRoom(result.crowd.room))
        reader.error = u"crowd: \"room\" %1 is not one of the %2 rooms"_s.arg(
            QString::number(result.crowd.room), QString::number(result.rooms.size()));
    for (qsizetype i = 0; i < result.players.size() && reader.error.isEmpty(); ++i) {
        if (!result.hasRoom(result.players[i].room)) {
            reader.error = u"players[%1]: \"room\" %2 is not one of the %3 rooms"_s.arg(
                QString::number(i), QString::number(result.players[i].room),
                QString::number(result.rooms.size()));
        }
        const QString &worn = result.players[i].wornSet;
        if (reader.error.isEmpty() && !worn.isEmpty() && result.setIndex(worn) < 0) {
            reader.error = u"players[%1]: \"wornSet\" \"%2\" is the code of no set"_s.arg(
                QString::number(i), worn);
        }
    }
    if (!reader.error.isEmpty()) {
        error = reader.error;
        return false;
    }
    world = result;
    return true;
}

bool ScenarioFile::load(const QString &path, World &world, QString &error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = u"cannot read %1: %2"_s.arg(path, file.errorString());
        return false;
    }
    if (!apply(file.readAll(), world, error)) {
        error = path + u": "_s + error;
        return false;
    }
    return true;
}

} // namespace gamesim
