// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

// Text on its way into the journal's database.
namespace JournalText {

// `text` as SQLite can keep it: SQLite stores UTF-8, and on the way there it pairs a lone
// surrogate with whatever unit follows it, swallowing that character. A lone surrogate is no
// character at all, so it becomes U+FFFD here and the characters around it stay as they were.
QString storable(const QString &text);

// A nick as the nick filter compares it: SQLite's lower() folds only ASCII, so the journal
// keeps nicks folded by Qt beside the lines and folds the filter's nick the same way.
QString nickKey(const QString &nick);
// A private line's recipients ("A, B, C") as the nick filter compares them: each folded as a
// nick, without repeats.
QStringList recipientKeys(const QString &recipient);

} // namespace JournalText
