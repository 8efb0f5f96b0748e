// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "base/Result.h"
#include "chatjournal/JournalQuery.h"

#include <QString>
#include <QVariantList>

class QSqlDatabase;

// The statement that picks the ids of the lines a search finds, newest first, a page at a time.
// It is built so that SQLite walks an index in the order of the ids and stops at the page's
// end: no filter, and no combination of them, makes it gather every matching line and sort
// them. Every value is bound; the text of the statement holds none of the player's.
struct JournalSearchStatement {
    QString sql;
    QVariantList values;
    bool findsNothing = false; // known before asking: the days hold no line

    // The ids of at most `limit` lines that match `query` and are older than `olderThanId` (0:
    // from the newest). `db` answers where the days of the query begin and end in the journal.
    // Errors are Russian, ready to show.
    static Result<JournalSearchStatement> build(const QSqlDatabase &db, const JournalQuery &query,
                                                qint64 olderThanId, int limit);
};
