// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSqlError>

class QSqlDatabase;

// The journal's tables, and how a journal written by an older program is brought up to date.
// The version lives in SQLite's user_version. Version 0, the first layout, is the table `lines`
// alone; version 1 adds what the nick filter compares (the sender folded to lower case beside
// the line, and a table of the lines' recipients, folded), the indexes and the full-text index
// over the text (FTS5, its content read from `lines`).
// A new journal is created as version 0 and upgraded like any old one, so every step runs at
// every first start and none of them rots unseen.
namespace JournalSchema {

// What an open database holds, as far as its version and its tables tell.
enum class Layout {
    Empty,   // no table at all: a new journal
    Older,   // a journal of an older version, to be upgraded
    Current, // a journal of this version
    Newer,   // a journal of a later program, to be left as it is
    Foreign, // tables that are not a journal's, or a journal missing some of them
};

struct Reading {
    Layout layout = Layout::Foreign;
    int version = 0;
    QSqlError error; // valid when the database could not be read
};

// Reads the version and the tables; writes nothing, so a newer journal stays as it is.
Reading read(QSqlDatabase &db);
// Creates the tables of the latest version; one transaction.
QSqlError create(QSqlDatabase &db);
// Brings a journal of `fromVersion` up to the latest version; one transaction, all or nothing.
QSqlError upgrade(QSqlDatabase &db, int fromVersion);

} // namespace JournalSchema
