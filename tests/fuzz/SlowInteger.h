// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// A whole number read the slow way, on a copy: the sign and "$" taken off, every character
// checked, leading zeros dropped, then the digits counted before any arithmetic.
inline std::optional<int> slowInteger(QByteArrayView text)
{
    QByteArray t = text.toByteArray();
    while (t.startsWith(' '))
        t.remove(0, 1);
    bool negative = false;
    if (t.startsWith('+') || t.startsWith('-')) {
        negative = t.startsWith('-');
        t.remove(0, 1);
    }
    const bool hex = t.startsWith('$');
    if (hex)
        t.remove(0, 1);
    if (t.isEmpty())
        return std::nullopt;
    for (const char c : t) {
        const bool digit = c >= '0' && c <= '9';
        const bool letter = (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!digit && !(hex && letter))
            return std::nullopt;
    }
    while (t.size() > 1 && t.startsWith('0'))
        t.remove(0, 1);
    if (t.size() > (hex ? 8 : 10))
        return std::nullopt;
    const qint64 magnitude = qint64(t.toULongLong(nullptr, hex ? 16 : 10));
    if (!hex && magnitude > (negative ? 0x80000000LL : 0x7FFFFFFFLL))
        return std::nullopt;
    // A hexadecimal number is the 32 bits it spells, its sign applied after.
    const qint64 bits = hex ? qint64(qint32(quint32(magnitude))) : magnitude;
    return int(quint32(quint64(negative ? -bits : bits)));
}
