// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FrameTable.h"

using namespace Qt::Literals::StringLiterals;

namespace gamesim {

QList<FrameEntry> FrameTable::frames(const QString &random, int room)
{
    // The client addresses frames 2, 3, 4, 7 and 8 by number and "refreshed" by name.
    return {
        {u"top"_s, u"/frames/top.html"_s},        {u"right"_s, u"/frames/right.html"_s},
        {u"main"_s, u"/main.pl?rnd="_s + random}, {u"chat"_s, u"/ch.pl?msgs"_s},
        {u"online"_s, onlineSource(room)},        {u"buttons"_s, u"/frames/buttons.html"_s},
        {u"sound"_s, u"/frames/blank.html"_s},    {u"input"_s, u"/ch.pl?input"_s},
        {u"send"_s, u"/frames/blank.html"_s},     {u"refreshed"_s, u"/frames/blank.html"_s},
    };
}

QString FrameTable::onlineSource(int room)
{
    return u"/ch.pl?online&room="_s + QString::number(room);
}

} // namespace gamesim
