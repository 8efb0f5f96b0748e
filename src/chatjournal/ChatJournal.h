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
class QThread;

// The journal as the program uses it: lines are gathered as they come and written together
// about once a second, so the window never waits for the disk; flush() writes the rest at the
// end. The journal opens on a thread of its own, since checking a large one takes long: lines
// that come meanwhile wait, and are written once it is open. A journal that cannot be opened or
// written leaves the program going without it, and the player is told (failed()).
class ChatJournal : public QObject {
    Q_OBJECT

public:
    static constexpr int WriteIntervalMilliseconds = 1000;
    // A burst is written this many lines at a time, one slice a turn of the event loop, so
    // that no write holds up the window for long.
    static constexpr int LinesPerWrite = 100;
    // What is kept while the journal cannot be written (it opens, or the disk is full): about
    // ten minutes of a busy chat. Older lines go first, and how many went is told.
    static constexpr int MostPendingLines = 10000;

    explicit ChatJournal(const QString &path, QObject *parent = nullptr);
    // Waits for an open under way, then writes what is gathered.
    ~ChatJournal() override;

    // Starts opening the journal, away from the window: the check of the file, the upgrade of
    // an older journal and the drop of the lines older than `retentionDays` (0 keeps them all).
    // opened() tells when it is open. Each attempt that fails is told once. Does nothing while
    // the journal opens or is open.
    void startOpening(int retentionDays);
    // Waits for an open under way to end; true when the journal is open.
    bool waitForOpen();
    // startOpening() and waitForOpen().
    bool open(int retentionDays);
    bool isOpen() const;
    bool isOpening() const { return m_opening != nullptr; }
    // Off: record() keeps nothing and what was gathered is dropped.
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }

    // Keeps the line for the next write, while the journal is open or opening; its id stays 0.
    void record(const JournalLine &line);
    // Writes what was gathered, now, after waiting for an open under way: the program is
    // ending. Lines lost meanwhile are told of.
    void flush();
    int pendingCount() const { return int(m_pending.size()); }

    // As JournalStore::search, after writing what was gathered. While the journal opens it
    // fails at once rather than wait; opened() tells when to ask again.
    Result<QList<JournalLine>> search(const JournalQuery &query, qint64 olderThanId, int limit);
    // Drops what was gathered and every line written.
    Status clear();

Q_SIGNALS:
    // The journal could not be opened or written, or lines were lost waiting for it; Russian,
    // ready to show. Each failure is said once.
    void failed(const QString &message);
    // The journal has opened: searches are answered from now on.
    void opened();

private:
    struct OpenOutcome;

    // On the opening thread, with a connection of that thread's own: opens the journal, which
    // checks it and brings it up to date, drops the lines past their keeping, and closes it
    // again, so that the window's thread then opens it at once.
    static OpenOutcome openAndTrim(const QString &path, int retentionDays);
    // The opening thread has ended with `outcome`: the journal opens here, or the failure is told.
    void finishOpening(const OpenOutcome &outcome);
    // Emits failed() with `message` the first time only, for each attempt to open.
    void tellFailure(const QString &message);
    // Drops the oldest gathered lines beyond MostPendingLines, counting them.
    void keepWithinCap();
    // Tells how many lines were dropped, once.
    void tellDroppedLines();
    // The write timer: the oldest slice of what was gathered.
    void writeSlice();
    // Writes `count` of the oldest gathered lines; false, told, when they could not be.
    bool write(qsizetype count);

    std::unique_ptr<JournalStore> m_store;
    QList<JournalLine> m_pending;
    QTimer m_writeTimer;
    // The thread opening the journal, and what it found; null when none is under way.
    QThread *m_opening = nullptr;
    std::shared_ptr<OpenOutcome> m_openOutcome;
    qsizetype m_droppedLines = 0;
    bool m_enabled = true;
    bool m_told = false;
};
