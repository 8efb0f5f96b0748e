// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "base/Result.h"
#include "chatjournal/JournalLine.h"
#include "chatjournal/JournalQuery.h"

#include <QList>
#include <QString>

// The journal's SQLite database: the lines, a full-text index over their text and the schema
// version. Used from the thread that opened it. Error texts are Russian, ready to show.
class JournalStore {
public:
    static constexpr int SchemaVersion = 1;

    explicit JournalStore(const QString &path);
    ~JournalStore();
    JournalStore(const JournalStore &) = delete;
    JournalStore &operator=(const JournalStore &) = delete;

    // Opens the journal, creating it readable by its owner only, in WAL mode; an older schema
    // is brought up to date. A file that is not a sound journal is moved aside (movedAsideTo())
    // and a new one started; a journal that cannot be opened at all is left alone.
    Status open();
    bool isOpen() const;
    void close();
    QString path() const;
    // Where a damaged journal was moved by the last open(); empty when none was.
    QString movedAsideTo() const;

    // Writes the lines in one transaction; all or none. Gives each line its id.
    Status insert(QList<JournalLine> &lines);
    // The lines matching `query`, newest first: at most `limit` of those whose id is below
    // `olderThanId` (0: from the newest), so a long list is read page by page.
    Result<QList<JournalLine>> search(const JournalQuery &query, qint64 olderThanId,
                                      int limit) const;
    // Drops the lines that appeared before `limit`; gives how many.
    Result<int> dropOlderThan(const QDateTime &limit);
    // Drops every line.
    Status clear();

private:
    struct Private;
    Private *d;
};
