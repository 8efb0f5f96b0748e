// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringView>

namespace gamesim {

namespace Html {

// Text made safe in element content and in quoted attribute values. A character windows-1251
// cannot hold is written as its character reference, as the game writes one.
QString escape(QStringView text);
// Text as the inside of a single-quoted script string, safe within a <script> element; a
// character windows-1251 cannot hold is written as a "\u" escape.
QString scriptString(QStringView text);
// A complete windows-1251 page with a title and a body.
QString page(QStringView title, QStringView body, QStringView head = {});

} // namespace Html

} // namespace gamesim
