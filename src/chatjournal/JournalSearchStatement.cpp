// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chatjournal/JournalSearchStatement.h"

#include "chatjournal/JournalSearchTerms.h"
#include "chatjournal/JournalSqlError.h"
#include "chatjournal/JournalText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// Terms of signs alone that a statement asks for one condition each; more are asked together.
constexpr qsizetype MostPlainTextConditions = 16;

// One SELECT of ids: what it reads, its conditions, and their values in the order they appear.
struct IdSelect {
    QString source; // "<id column> FROM <tables>"
    QStringList conditions;
    QVariantList values;

    void require(const QString &condition) { conditions.append(condition); }
    void require(const QString &condition, const QVariant &value)
    {
        conditions.append(condition);
        values.append(value);
    }
    void requireAll(const IdSelect &other)
    {
        conditions += other.conditions;
        values += other.values;
    }
    QString sql() const
    {
        QString sql = u"SELECT "_s + source;
        if (!conditions.isEmpty())
            sql += u" WHERE "_s + conditions.join(u" AND "_s);
        return sql;
    }
};

// The ids a search may find lie between these, both included; none: no bound on that side.
struct IdRange {
    std::optional<qint64> lowest;
    std::optional<qint64> highest;
    bool holdsNone = false; // a day has no line on the side it bounds

    bool isEmpty() const { return holdsNone || (lowest && highest && *lowest > *highest); }
    // The bounds as conditions on `id`.
    void requireOf(IdSelect &select, const QString &id) const
    {
        if (lowest)
            select.require(id + u" >= ?"_s, *lowest);
        if (highest)
            select.require(id + u" <= ?"_s, *highest);
    }
};

qint64 startOfDay(const QDate &day)
{
    return day.startOfDay().toMSecsSinceEpoch();
}

// The id `sql` finds through the time index at `time`; none when there is no such line.
Result<std::optional<qint64>> idAt(const QSqlDatabase &db, const QString &sql, qint64 time)
{
    using Id = Result<std::optional<qint64>>;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        return Id::failure(JournalSqlError::reason(query.lastError()));
    query.bindValue(0, time);
    if (!query.exec())
        return Id::failure(JournalSqlError::reason(query.lastError()));
    if (!query.next())
        return query.lastError().isValid() ? Id::failure(JournalSqlError::reason(query.lastError()))
                                           : Id::success(std::nullopt);
    return Id::success(query.value(0).toLongLong());
}

// The days of `query` as a stretch of the journal. Lines come in the order of their stamps, so
// the stretch runs from the first line stamped on or after the first day's start to the last one
// stamped before the last day's end, each found at once through the time index; the search then
// walks the ids in between. The stamps are still compared within it, as a clock set back may
// have stamped a line there outside the days. A line stamped within the days but written outside
// the stretch, which only a clock set back across an edge of the days makes (stamped within the
// step of that edge), is left out.
Result<IdRange> stretchOfDays(const QSqlDatabase &db, const JournalQuery &query)
{
    IdRange range;
    if (query.from.isValid()) {
        const auto first = idAt(db,
                                u"SELECT id FROM lines WHERE time >= ?"
                                " ORDER BY time, id LIMIT 1"_s,
                                startOfDay(query.from));
        if (!first.ok())
            return Result<IdRange>::failure(first.error());
        range.lowest = first.value();
        range.holdsNone = !first.value();
    }
    if (query.to.isValid()) {
        const auto last = idAt(db,
                               u"SELECT id FROM lines WHERE time < ?"
                               " ORDER BY time DESC, id DESC LIMIT 1"_s,
                               startOfDay(query.to.addDays(1)));
        if (!last.ok())
            return Result<IdRange>::failure(last.error());
        range.highest = last.value();
        range.holdsNone = range.holdsNone || !last.value();
    }
    return Result<IdRange>::success(range);
}

} // namespace

Result<JournalSearchStatement> JournalSearchStatement::build(const QSqlDatabase &db,
                                                             const JournalQuery &query,
                                                             qint64 olderThanId, int limit)
{
    JournalSearchStatement statement;
    const Result<IdRange> days = stretchOfDays(db, query);
    if (!days.ok())
        return Result<JournalSearchStatement>::failure(days.error());
    IdRange range = days.value();
    if (olderThanId > 0)
        range.highest = std::min(range.highest.value_or(olderThanId - 1), olderThanId - 1);
    if (range.isEmpty()) {
        statement.findsNothing = true;
        return Result<JournalSearchStatement>::success(statement);
    }

    // What only the line itself tells; the unary plus keeps SQLite from walking the time index
    // instead of the ids for a stamp.
    const JournalSearchTerms terms = JournalSearchTerms::fromSearchBox(query.words);
    IdSelect ofLine;
    if (terms.plainTexts.size() <= MostPlainTextConditions) {
        for (const QString &text : terms.plainTexts)
            ofLine.require(u"instr(lines.text, ?) > 0"_s, text);
    } else {
        // SQLite refuses a statement nested deeper than 1000 conditions: a box of hundreds of
        // such terms is one condition over them all.
        ofLine.require(u"NOT EXISTS (SELECT 1 FROM json_each(?)"
                       " WHERE instr(lines.text, json_each.value) = 0)"_s,
                       QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(terms.plainTexts))
                                             .toJson(QJsonDocument::Compact)));
    }
    if (query.privateOnly)
        ofLine.require(u"lines.private = 1"_s);
    if (query.from.isValid())
        ofLine.require(u"+lines.time >= ?"_s, startOfDay(query.from));
    if (query.to.isValid())
        ofLine.require(u"+lines.time < ?"_s, startOfDay(query.to.addDays(1)));
    const bool readsLines = !ofLine.conditions.isEmpty();

    // Each SELECT gives its ids in order, so SQLite merges them (UNION, INTERSECT) as they come
    // and stops with the page. What the line tells is asked where the fewest lines are read:
    // of a nick's lines rather than of every line holding a word.
    QStringList selects;
    const QString nick = JournalText::nickKey(query.nick);
    if (!nick.isEmpty()) {
        IdSelect said{u"lines.id FROM lines"_s, {}, {}};
        said.require(u"lines.sender_key = ?"_s, nick);
        range.requireOf(said, u"lines.id"_s);
        said.requireAll(ofLine);
        IdSelect addressed{readsLines ? u"addressees.line FROM addressees"
                                        " JOIN lines ON lines.id = addressees.line"_s
                                      : u"addressees.line FROM addressees"_s,
                           {},
                           {}};
        addressed.require(u"addressees.nick_key = ?"_s, nick);
        range.requireOf(addressed, u"addressees.line"_s);
        addressed.requireAll(ofLine);
        // A line a nick says to itself is one line: UNION, not UNION ALL. SQLite reads the
        // operators from left to right: (said UNION addressed) INTERSECT indexed.
        selects = {said.sql(), u" UNION "_s, addressed.sql()};
        statement.values = said.values + addressed.values;
        if (!terms.match.isEmpty()) {
            IdSelect indexed{u"rowid FROM lines_fts"_s, {}, {}};
            indexed.require(u"lines_fts MATCH ?"_s, terms.match);
            range.requireOf(indexed, u"rowid"_s);
            selects << u" INTERSECT "_s << indexed.sql();
            statement.values += indexed.values;
        }
    } else if (!terms.match.isEmpty()) {
        // The index hands out its lines newest first, so the first page stops early.
        IdSelect indexed{readsLines ? u"lines_fts.rowid FROM lines_fts"
                                      " JOIN lines ON lines.id = lines_fts.rowid"_s
                                    : u"lines_fts.rowid FROM lines_fts"_s,
                         {},
                         {}};
        indexed.require(u"lines_fts MATCH ?"_s, terms.match);
        range.requireOf(indexed, u"lines_fts.rowid"_s);
        indexed.requireAll(ofLine);
        selects = {indexed.sql()};
        statement.values = indexed.values;
    } else {
        IdSelect every{u"lines.id FROM lines"_s, {}, {}};
        range.requireOf(every, u"lines.id"_s);
        every.requireAll(ofLine);
        selects = {every.sql()};
        statement.values = every.values;
    }
    statement.sql = selects.join(QString()) + u" ORDER BY 1 DESC LIMIT ?"_s;
    statement.values.append(limit);
    return Result<JournalSearchStatement>::success(statement);
}
