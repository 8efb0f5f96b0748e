// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "base/Result.h"
#include "chatjournal/JournalLine.h"
#include "chatjournal/JournalQuery.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

class JournalStore;

// The journal as the program uses it: lines are gathered as they come and written together
// about once a second, so the window never waits for the disk; flush() writes the rest at the
// end. A journal that cannot be opened or written leaves the program going without it, and
// the player is told once (failed()).
class ChatJournal : public QObject {
    Q_OBJECT

public:
    static constexpr int WriteIntervalMilliseconds = 1000;
    // A burst is written this many lines at a time, one slice a turn of the event loop, so
    // that no write holds up the window for long.
    static constexpr int LinesPerWrite = 100;

    explicit ChatJournal(const QString &path, QObject *parent = nullptr);
    ~ChatJournal() override; // writes what is gathered

    // Opens the store and drops the lines older than `retentionDays` (0 keeps them all).
    bool open(int retentionDays);
    bool isOpen() const;
    // Off: record() keeps nothing and what was gathered is dropped.
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }

    // Keeps the line for the next write; its id stays 0.
    void record(const JournalLine &line);
    // Writes what was gathered, now.
    void flush();
    int pendingCount() const { return int(m_pending.size()); }

    // As JournalStore::search, after writing what was gathered.
    Result<QList<JournalLine>> search(const JournalQuery &query, qint64 olderThanId, int limit);
    // Drops what was gathered and every line written.
    Status clear();

Q_SIGNALS:
    // The journal could not be opened or written; Russian, ready to show. Said once.
    void failed(const QString &message);

private:
    // Emits failed() with `message` the first time only.
    void tellFailure(const QString &message);
    // The write timer: the oldest slice of what was gathered.
    void writeSlice();
    // Writes `count` of the oldest gathered lines; false, told, when they could not be.
    bool write(qsizetype count);

    std::unique_ptr<JournalStore> m_store;
    QList<JournalLine> m_pending;
    QTimer m_writeTimer;
    bool m_enabled = true;
    bool m_told = false;
};
