// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "base/Windows1251.h"

#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <cstring>

// A counted string of the settings record: one length byte, then Capacity bytes of
// Windows-1251 text of which the first `length` count. The bytes after the text are kept as
// they are: they travel with the record and are written back unchanged.
template <int Capacity>
struct CountedString {
    static constexpr int capacity = Capacity;

    quint8 length;
    quint8 bytes[Capacity];

    // The text; a length byte above the capacity reads no further than the capacity.
    QString text() const
    {
        return Windows1251::decode(
            QByteArrayView(reinterpret_cast<const char *>(bytes), usedLength()));
    }

    // Stores the first `Capacity` characters of `value`; the bytes after it stay as they were.
    void setText(QStringView value)
    {
        const QByteArray encoded = Windows1251::encode(value).left(Capacity);
        std::memcpy(bytes, encoded.constData(), std::size_t(encoded.size()));
        length = quint8(encoded.size());
    }

    int usedLength() const { return std::min<int>(length, Capacity); }
    bool overlong() const { return length > Capacity; }
};
