// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QSqlError;

// How the journal reads an error of SQLite: as damage to the file, or as the disk, the
// permissions or another program standing in the way.
namespace JournalSqlError {

// The file is not a sound database: not SQLite at all, or its pages or its schema are broken.
bool isDamage(const QSqlError &error);
// What went wrong, in Russian, for a message to the player. SQLite's own text goes to the log.
QString reason(const QSqlError &error);

} // namespace JournalSqlError
