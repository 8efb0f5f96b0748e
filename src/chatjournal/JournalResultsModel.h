// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "chatjournal/JournalLine.h"
#include "chatjournal/JournalQuery.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>

class ChatJournal;

// The lines a journal search found, newest first, read a page at a time: the view asks for the
// next page (fetchMore) as it scrolls to the end, so a search that finds a million lines reads
// only those looked at. A page asks for the lines older than the last one read, so lines
// written in between move nothing.
class JournalResultsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column {
        TimeColumn,
        CityColumn,
        NickColumn,
        TextColumn,
        ColumnCount
    };
    static constexpr int PageSize = 200;
    // The tooltip of a long line shows its start only.
    static constexpr qsizetype ToolTipLength = 300;

    explicit JournalResultsModel(ChatJournal &journal, QObject *parent = nullptr);

    // Forgets what was shown and reads the first page of `query`; while the journal opens, says
    // so in error() and reads it once the journal has opened.
    void search(const JournalQuery &query);
    // Shows nothing; the query stays, for the next page of nothing.
    void clear();

    const JournalQuery &query() const { return m_query; }
    const JournalLine &line(int row) const { return m_lines.at(row); }
    // The journal's error from the last read; empty when it worked.
    const QString &error() const { return m_error; }

    // `text` for a cell or a line of a file: a line break, a tab or another control character
    // becomes a blank, so that it stays one line and keeps its length.
    static QString flattened(QString text);
    // How the nick column shows a line's sender: a private line shows it in brackets, as the
    // chat does ("[Ann] private [Bob] ..."); the game's own lines have none.
    static QString shownNick(const JournalLine &line);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent = {}) const override;
    void fetchMore(const QModelIndex &parent = {}) override;

Q_SIGNALS:
    // A page was read, or the read failed (error() says why), or the lines were cleared.
    void linesChanged();

private:
    // The page below the last line held; none when the read fails (error() says why).
    QList<JournalLine> nextPage();

    ChatJournal &m_journal;
    JournalQuery m_query;
    QList<JournalLine> m_lines;
    bool m_moreToRead = false;
    QString m_error;
    bool m_readWhenOpened = false; // asked while the journal was opening
};
