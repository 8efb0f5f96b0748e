// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "gamesite/GameUrlText.h"

#include <QString>
#include <QUrl>

// The game's information pages of the local world, as the benchmarks of many windows open them.
namespace BenchInfoPages {

// The page of `nick` in the city at `city` (ending in '/'), as its address reads once loaded.
inline QString url(const QString &city, const QString &nick)
{
    using namespace Qt::Literals::StringLiterals;
    return QString::fromLatin1(
        GameUrlText::toUrl(city + u"inf.pl?login="_s + GameUrlText::encodeValue(nick)).toEncoded());
}

// Its title once loaded.
inline QString title(const QString &nick)
{
    using namespace Qt::Literals::StringLiterals;
    return u"Информация о "_s + nick;
}

} // namespace BenchInfoPages
