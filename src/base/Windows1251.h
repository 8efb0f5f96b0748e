// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Windows-1251, the encoding of the game's pages and of every file the program keeps.
// Our own table rather than QStringEncoder: the ICU converter behind it writes byte 0x1A for a
// character the code page cannot hold, and 0x1A ends a file for the sequential reader.
namespace Windows1251 {

// Every character becomes one byte; one the code page cannot hold becomes "?" (a surrogate
// pair, one character to the reader, becomes one "?").
QByteArray encode(QStringView text);

// Whether the code page holds every character of `text`, so that it comes back as it was.
bool holds(QStringView text);

// Every byte becomes one character; 0x98, unassigned, maps to U+0098 as browsers map it.
QString decode(QByteArrayView bytes);

} // namespace Windows1251
