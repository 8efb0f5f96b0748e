// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "extrawindows/BracketedNicks.h"

QStringList BracketedNicks::find(QStringView text)
{
    QStringList nicks;
    bool inside = false;
    QString nick;
    for (const QChar c : text) {
        if (!inside) {
            inside = c == u'[';
        } else if (c == u']') {
            nicks.append(nick);
            nick.clear();
            inside = false;
        } else {
            nick.append(c);
        }
    }
    return nicks;
}
