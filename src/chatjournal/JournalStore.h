// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "base/Result.h"
#include "chatjournal/JournalLine.h"
#include "chatjournal/JournalQuery.h"

#include <QList>
#include <QString>
#include <QStringList>

// The journal's SQLite database: the lines, a full-text index over their text and the schema
// version. Used from the thread that opened it; several stores, on threads of their own, may
// have the same journal open. Error texts are Russian, ready to show.
class JournalStore {
public:
    static constexpr int SchemaVersion = 1;

    explicit JournalStore(const QString &path);
    ~JournalStore();
    JournalStore(const JournalStore &) = delete;
    JournalStore &operator=(const JournalStore &) = delete;

    // Whether open() reads every page of the journal to check it (PRAGMA quick_check: nearly
    // all the time the open of a large journal takes), or trusts a check that has just passed
    // on another connection, which then closed.
    enum class IntegrityCheck {
        Run,
        Skip,
    };

    // Opens the journal, creating it readable by its owner only, in WAL mode; an older schema
    // is brought up to date. A file that is not a sound journal is moved aside (movedAsideTo())
    // and a new one started; a journal that cannot be opened at all is left alone.
    Status open(IntegrityCheck check = IntegrityCheck::Run);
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
    // How SQLite runs search() with these arguments, EXPLAIN QUERY PLAN's lines: for the tests
    // and the benchmark, which check that a first page is read in order and never sorted.
    Result<QStringList> searchPlan(const JournalQuery &query, qint64 olderThanId, int limit) const;
    // Drops the lines that appeared before `limit`; gives how many.
    Result<int> dropOlderThan(const QDateTime &limit);
    // Drops every line.
    Status clear();

private:
    struct Private;
    Private *d;
};
