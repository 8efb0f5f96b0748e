// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SimHost.h"

namespace gamesim {

SimHost SimHost::parse(QByteArrayView host)
{
    QByteArray name = host.toByteArray().trimmed().toLower();
    const qsizetype colon = name.lastIndexOf(':');
    if (colon >= 0)
        name.truncate(colon);
    if (name.endsWith('.')) // a fully qualified "capital.localhost."
        name.chop(1);
    const qsizetype dot = name.indexOf('.');
    if (dot <= 0 || name.sliced(dot + 1) != "localhost")
        return {};
    return {QString::fromLatin1(name.first(dot))};
}

} // namespace gamesim
