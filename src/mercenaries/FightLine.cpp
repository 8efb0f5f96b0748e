// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mercenaries/FightLine.h"

#include "chat/PrivatePrefix.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kNull = u"Null"_s;

} // namespace

FightSides splitFightLine(QStringView line)
{
    const qsizetype against = line.indexOf(u"против");
    if (against < 0)
        return {kNull, kNull};
    // A blank on each side of "против" belongs to neither player list.
    const QStringView left = line.first(qMax<qsizetype>(against - 1, 0));
    const QStringView right = line.sliced(qMin(against + 7, line.size()));
    const qsizetype arrows = right.indexOf(u"»»");
    return {left.toString(), arrows < 0 ? kNull : right.first(arrows + 1).toString()};
}

QString buildPrivateCommand(QStringView side, const QString &phrase)
{
    if (side == kNull)
        return u"Неизвестная строка."_s;
    QString command;
    qsizetype nameStart = 0;
    qsizetype i = 0;
    while (i < side.size()) {
        if (side[i] == u' ' && i + 1 < side.size() && side[i + 1] == u'[') {
            command += privatePrefix(side.sliced(nameStart, i - nameStart));
            const qsizetype close = side.indexOf(u']', i);
            if (close < 0)
                break;     // the rest of the side is no player
            i = close + 3; // "], "
            nameStart = i;
            continue;
        }
        ++i;
    }
    command += phrase;
    return command;
}
