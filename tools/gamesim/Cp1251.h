// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace gamesim {

// Windows-1251, the encoding of every page and every query byte of the game.
namespace Cp1251 {

// A character the code page cannot hold becomes "?" (a surrogate pair becomes one "?"): the
// converter's own substitute is 0x1A, a control byte no page of the game holds.
QByteArray encode(QStringView text);
QString decode(QByteArrayView bytes);
// Whether the code page holds this UTF-16 unit (a surrogate never).
bool holds(QChar unit);

} // namespace Cp1251

} // namespace gamesim
