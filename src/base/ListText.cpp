// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "base/ListText.h"

#include "base/Windows1251.h"

QStringList ListText::parse(QByteArrayView bytes)
{
    QStringList lines;
    qsizetype start = 0;
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        const char c = bytes[pos];
        if (c != '\r' && c != '\n') {
            ++pos;
            continue;
        }
        lines.append(Windows1251::decode(bytes.sliced(start, pos - start)));
        ++pos;
        if (c == '\r' && pos < bytes.size() && bytes[pos] == '\n')
            ++pos;
        start = pos;
    }
    if (start < bytes.size())
        lines.append(Windows1251::decode(bytes.sliced(start)));
    return lines;
}

QByteArray ListText::serialize(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += encodeLine(line);
    return bytes;
}

QByteArray ListText::encodeLine(QString text)
{
    return Windows1251::encode(flattenLine(std::move(text))) + "\r\n";
}

QString ListText::flattenLine(QString text)
{
    for (QChar &c : text) {
        if (c == u'\r' || c == u'\n' || c == QChar(0x1A))
            c = u' ';
    }
    return text;
}
