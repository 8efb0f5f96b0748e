// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "base/Result.h"

#include <QString>

// The journal's files on disk: the database and SQLite's "-wal" and "-shm" beside it.
namespace JournalFiles {

// Makes sure a journal can be opened at `path` for reading and writing: creates a missing
// file (and its folder) readable and writable by its owner only, and makes an existing one so.
// A folder at the path, or a file the program may not read and write, is left as it is.
Status prepare(const QString &path);

// Makes the journal and SQLite's files beside it readable and writable by their owner only.
void restrictToOwner(const QString &path);

// Moves a damaged journal, with its "-wal" and "-shm", to the first free name of
// "<path>.damaged", "<path>.damaged2", ...; gives that name. Nothing is moved when the journal
// cannot be: the log beside a journal belongs to it, and left behind it would be read into the
// next journal started at the path.
Result<QString> moveAside(const QString &path);

} // namespace JournalFiles
