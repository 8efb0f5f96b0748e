// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "base/CountedString.h"

#include <QString>
#include <QtEndian>

#include <cstddef>
#include <type_traits>

// A boolean of the settings record: one byte, 0 is false and any other value true.
struct RecordFlag {
    quint8 byte;

    operator bool() const { return byte != 0; }
    RecordFlag &operator=(bool value)
    {
        byte = value ? 1 : 0;
        return *this;
    }
};

#pragma pack(push, 1)

// The settings record, byte for byte as "options.vtl" holds it (little-endian integers). The
// fields keep the names of that layout.
// One instance lives for the whole run; its fields are read and written in place. The passwords
// are plain in memory and scrambled only in the file.
struct OptionsRecord {
    static constexpr int MaxCharacters = 6;
    static constexpr int Size = 1038;

    CountedString<60> Logins[MaxCharacters];
    CountedString<26> Passwords[MaxCharacters];
    CountedString<30> Cities[MaxCharacters];
    quint8 CharacterCount;
    quint8 Reserved1[3];
    qint16_le GenLeft; // the blow generator's button: where the player left it
    qint16_le GenTop;
    RecordFlag MinimizeToTray;
    RecordFlag TradeRoomsOnly;
    RecordFlag FastMagicEnabled; // quick magic on
    RecordFlag PicturesOff;
    RecordFlag ButtonPanelOnTop; // the bar of extra windows under the toolbar
    RecordFlag AlwaysFullInfo;
    RecordFlag AutodocGrey;
    RecordFlag AutodocDark;
    RecordFlag AutodocNeutral;
    RecordFlag AutodocLight;
    quint8 AutodocMinLevel;
    quint8 AutodocMaxLevel;
    quint8 Reserved2[288];
    CountedString<15> RestorePassword;

    // The record of a first start: all zero but the two flags that default to on.
    static OptionsRecord defaults();
    static OptionsRecord fromBytes(QByteArrayView bytes);
    QByteArray toBytes() const;

    // XOR of every character of the used passwords with `key`; its own inverse. Length bytes,
    // unused slots, the bytes after each text and the restore password are left alone.
    void scramblePasswords(quint8 key);

    // Why the record cannot be used as read, or an empty text when it can.
    QString damage() const;
};

#pragma pack(pop)

static_assert(sizeof(OptionsRecord) == OptionsRecord::Size);
static_assert(std::is_trivially_copyable_v<OptionsRecord>);
static_assert(std::is_standard_layout_v<OptionsRecord>);
static_assert(offsetof(OptionsRecord, Passwords) == 366);
static_assert(offsetof(OptionsRecord, Cities) == 528);
static_assert(offsetof(OptionsRecord, CharacterCount) == 714);
static_assert(offsetof(OptionsRecord, GenLeft) == 718);
static_assert(offsetof(OptionsRecord, MinimizeToTray) == 722);
static_assert(offsetof(OptionsRecord, AutodocMinLevel) == 732);
static_assert(offsetof(OptionsRecord, Reserved2) == 734);
static_assert(offsetof(OptionsRecord, RestorePassword) == 1022);
