// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "base/KeyValueLines.h"

#include <QStringList>

QList<KeyValueLines::Line> KeyValueLines::parse(QByteArrayView utf8)
{
    QList<Line> lines;
    // fromUtf8() drops a byte order mark at the start.
    const QStringList texts = QString::fromUtf8(utf8).split(u'\n');
    for (const QString &text : texts) {
        const qsizetype equals = text.indexOf(u'=');
        if (equals >= 0)
            lines.append({text.first(equals).trimmed(), text.sliced(equals + 1).trimmed()});
    }
    return lines;
}
