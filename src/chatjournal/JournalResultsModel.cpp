// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chatjournal/JournalResultsModel.h"

#include "chatjournal/ChatJournal.h"
#include "ui/PlainText.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kTimeFormat = u"dd.MM.yyyy HH:mm:ss"_s;

bool breaksTheLine(QChar c)
{
    switch (c.category()) {
    case QChar::Other_Control: // "\n", "\r", "\t", "\u0001" and the like
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

// The start of a line's text for its tooltip, read as written and wrapped.
QString toolTipOf(const QString &text)
{
    if (text.isEmpty())
        return text;
    qsizetype length = std::min(text.size(), JournalResultsModel::ToolTipLength);
    if (length < text.size() && text.at(length - 1).isHighSurrogate())
        --length; // not half a character
    QString shown = JournalResultsModel::flattened(text.first(length));
    if (length < text.size())
        shown += u'…';
    return PlainText::wrappingToolTip(shown);
}

} // namespace

JournalResultsModel::JournalResultsModel(ChatJournal &journal, QObject *parent)
    : QAbstractTableModel(parent), m_journal(journal)
{
    connect(&m_journal, &ChatJournal::opened, this, [this] {
        if (m_readWhenOpened)
            search(m_query);
    });
}

void JournalResultsModel::search(const JournalQuery &query)
{
    beginResetModel();
    m_query = query;
    m_lines.clear();
    m_error.clear();
    m_readWhenOpened = false;
    m_lines = nextPage();
    endResetModel();
    Q_EMIT linesChanged();
}

void JournalResultsModel::clear()
{
    beginResetModel();
    m_lines.clear();
    m_error.clear();
    m_moreToRead = false;
    m_readWhenOpened = false;
    endResetModel();
    Q_EMIT linesChanged();
}

QList<JournalLine> JournalResultsModel::nextPage()
{
    if (m_journal.isOpening()) {
        // The window does not wait for the open: the search runs again once it is done.
        m_error = u"Журнал чата ещё открывается: найденные строки появятся, как только он "
                  "откроется"_s;
        m_moreToRead = false;
        m_readWhenOpened = true;
        return {};
    }
    const qint64 olderThan = m_lines.isEmpty() ? 0 : m_lines.last().id;
    // One line more than a page tells whether another page follows, so that the end shows
    // without a read that finds nothing.
    const Result<QList<JournalLine>> page = m_journal.search(m_query, olderThan, PageSize + 1);
    if (!page.ok()) {
        m_error = page.error();
        m_moreToRead = false;
        return {};
    }
    QList<JournalLine> lines = page.value();
    m_moreToRead = lines.size() > PageSize;
    if (m_moreToRead)
        lines.resize(PageSize);
    return lines;
}

void JournalResultsModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    const QList<JournalLine> lines = nextPage();
    if (!lines.isEmpty()) {
        const int first = int(m_lines.size());
        beginInsertRows({}, first, first + int(lines.size()) - 1);
        m_lines.append(lines);
        endInsertRows();
    }
    Q_EMIT linesChanged();
}

bool JournalResultsModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_moreToRead;
}

QString JournalResultsModel::flattened(QString text)
{
    for (QChar &c : text) {
        if (breaksTheLine(c))
            c = u' ';
    }
    return text;
}

QString JournalResultsModel::shownNick(const JournalLine &line)
{
    if (line.isPrivate && !line.sender.isEmpty())
        return u'[' + line.sender + u']';
    return line.sender;
}

int JournalResultsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
}

int JournalResultsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant JournalResultsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_lines.size())
        return {};
    const JournalLine &shown = m_lines.at(index.row());
    if (role == Qt::ToolTipRole && index.column() == TextColumn)
        return toolTipOf(shown.text);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case TimeColumn:
        return shown.time.toLocalTime().toString(kTimeFormat);
    case CityColumn:
        return flattened(shown.city);
    case NickColumn:
        return flattened(shownNick(shown));
    case TextColumn:
        return flattened(shown.text);
    default:
        return {};
    }
}

QVariant JournalResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case TimeColumn:
        return u"Время"_s;
    case CityColumn:
        return u"Город"_s;
    case NickColumn:
        return u"Ник"_s;
    case TextColumn:
        return u"Строка"_s;
    default:
        return {};
    }
}
