// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/OptionsRecord.h"

#include <cstring>

using namespace Qt::Literals::StringLiterals;

OptionsRecord OptionsRecord::defaults()
{
    OptionsRecord record;
    std::memset(&record, 0, sizeof record);
    record.TradeRoomsOnly = true;
    record.FastMagicEnabled = true;
    record.PicturesOff = false;
    return record;
}

OptionsRecord OptionsRecord::fromBytes(QByteArrayView bytes)
{
    Q_ASSERT(bytes.size() == Size);
    OptionsRecord record;
    std::memcpy(&record, bytes.data(), sizeof record);
    return record;
}

QByteArray OptionsRecord::toBytes() const
{
    return QByteArray(reinterpret_cast<const char *>(this), sizeof *this);
}

void OptionsRecord::scramblePasswords(quint8 key)
{
    const int used = std::min<int>(CharacterCount, MaxCharacters);
    for (int slot = 0; slot < used; ++slot) {
        CountedString<26> &password = Passwords[slot];
        for (int i = 0; i < password.usedLength(); ++i)
            password.bytes[i] ^= key;
    }
}

QString OptionsRecord::damage() const
{
    if (CharacterCount > MaxCharacters)
        return u"число персонажей %1 больше %2"_s.arg(CharacterCount).arg(MaxCharacters);
    for (int slot = 0; slot < MaxCharacters; ++slot) {
        if (Passwords[slot].overlong())
            return u"длина пароля %1 в ячейке %2 больше %3"_s.arg(Passwords[slot].length)
                .arg(slot + 1)
                .arg(Passwords[slot].capacity);
    }
    return {};
}
