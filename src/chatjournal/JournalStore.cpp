// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chatjournal/JournalStore.h"

#include "base/ErrorReport.h"
#include "chatjournal/JournalFiles.h"
#include "chatjournal/JournalSchema.h"
#include "chatjournal/JournalSearchStatement.h"
#include "chatjournal/JournalSqlError.h"
#include "chatjournal/JournalText.h"

#include <QAtomicInt>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

QAtomicInt connectionCount;

// What opening the database found.
enum class Found {
    Ready,
    Damaged,  // to be moved aside
    Unusable, // to be left alone
};

struct Attempt {
    Found found;
    QString reason;
};

Attempt attemptFrom(const QSqlError &error)
{
    if (JournalSqlError::isDamage(error))
        return {Found::Damaged, JournalSqlError::reason(error)};
    return {Found::Unusable, JournalSqlError::reason(error)};
}

QString notOpened(const QString &reason)
{
    return u"Журнал чата не открыт: %1"_s.arg(reason);
}

// "`what`: the reason", for a step that failed on an open journal.
QString failed(const QString &what, const QSqlError &error)
{
    return what + u": "_s + JournalSqlError::reason(error);
}

const QString LineColumns =
    u"lines.id, lines.time, lines.text, lines.character, lines.city, lines.sender, lines.private,"
    " lines.recipient, lines.ours"_s;

// The lines whose ids `idsSql` picks, newest first, in the columns lineFrom() reads.
QString linesOf(const QString &idsSql)
{
    return u"SELECT "_s + LineColumns + u" FROM lines WHERE lines.id IN ("_s + idsSql +
           u") ORDER BY lines.id DESC"_s;
}

JournalLine lineFrom(const QSqlQuery &row)
{
    JournalLine line;
    line.id = row.value(0).toLongLong();
    line.time = QDateTime::fromMSecsSinceEpoch(row.value(1).toLongLong());
    line.text = row.value(2).toString();
    line.character = row.value(3).toString();
    line.city = row.value(4).toString();
    line.sender = row.value(5).toString();
    line.isPrivate = row.value(6).toInt() != 0;
    line.recipient = row.value(7).toString();
    line.ours = row.value(8).toInt() != 0;
    return line;
}

} // namespace

struct JournalStore::Private {
    QString path;
    QString connectionName;
    QString movedAsideTo;
    QSqlDatabase db;
    // Prepared once, used for every line written.
    std::unique_ptr<QSqlQuery> insertLine;
    std::unique_ptr<QSqlQuery> indexLine;
    std::unique_ptr<QSqlQuery> insertRecipient;

    Attempt connect(IntegrityCheck check);
    void disconnect();
    bool prepare(QSqlQuery &statement, const QString &sql, const QVariantList &values) const;
};

Attempt JournalStore::Private::connect(IntegrityCheck check)
{
    connectionName = u"vatrel-journal-%1"_s.arg(connectionCount.fetchAndAddRelaxed(1));
    db = QSqlDatabase::addDatabase(u"QSQLITE"_s, connectionName);
    db.setDatabaseName(path);
    // Another copy of the program writing the same journal holds it for a moment only.
    db.setConnectOptions(u"QSQLITE_BUSY_TIMEOUT=1000"_s);
    if (!db.open())
        return attemptFrom(db.lastError());

    QSqlQuery query(db);
    if (check == IntegrityCheck::Run) {
        if (!query.exec(u"PRAGMA quick_check"_s))
            return attemptFrom(query.lastError());
        if (!query.next() || query.value(0).toString() != u"ok"_s)
            return {Found::Damaged, u"файл журнала повреждён"_s};
        query.finish();
    }

    const JournalSchema::Reading reading = JournalSchema::read(db);
    if (reading.error.isValid())
        return attemptFrom(reading.error);
    switch (reading.layout) {
    case JournalSchema::Layout::Newer:
        return {Found::Unusable,
                u"он записан более новой версией программы (версия журнала %1), и эта версия "
                "оставляет его как есть"_s.arg(reading.version)};
    case JournalSchema::Layout::Foreign:
        return {Found::Damaged, u"в файле журнала нет его таблиц"_s};
    default:
        break;
    }

    QSqlError upgraded;
    if (reading.layout == JournalSchema::Layout::Empty)
        upgraded = JournalSchema::create(db);
    else if (reading.layout == JournalSchema::Layout::Older)
        upgraded = JournalSchema::upgrade(db, reading.version);
    if (upgraded.isValid())
        return attemptFrom(upgraded);

    // Only a journal that is up to date goes over to WAL mode, so that an upgrade that fails
    // leaves an older journal byte for byte as it was. In WAL mode with NORMAL syncing a crash
    // of the program loses nothing committed, a crash of the system at most the last
    // transactions, and neither damages the file.
    if (!query.exec(u"PRAGMA journal_mode = WAL"_s) || !query.next())
        return attemptFrom(query.lastError());
    if (query.value(0).toString().toLower() != u"wal"_s)
        ErrorReport::log(u"Chat journal: WAL mode refused, the journal stays in mode "_s +
                         query.value(0).toString());
    query.finish();
    if (!query.exec(u"PRAGMA synchronous = NORMAL"_s))
        return attemptFrom(query.lastError());

    insertLine = std::make_unique<QSqlQuery>(db);
    indexLine = std::make_unique<QSqlQuery>(db);
    if (!insertLine->prepare(u"INSERT INTO lines(time, text, character, city, sender, private,"
                             " recipient, ours, sender_key) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)"_s))
        return attemptFrom(insertLine->lastError());
    if (!indexLine->prepare(u"INSERT INTO lines_fts(rowid, text) VALUES(?, ?)"_s))
        return attemptFrom(indexLine->lastError());
    insertRecipient = std::make_unique<QSqlQuery>(db);
    if (!insertRecipient->prepare(
            u"INSERT OR IGNORE INTO addressees(nick_key, line) VALUES(?, ?)"_s))
        return attemptFrom(insertRecipient->lastError());
    return {Found::Ready, {}};
}

void JournalStore::Private::disconnect()
{
    insertLine.reset();
    indexLine.reset();
    insertRecipient.reset();
    if (db.isValid())
        db.close();
    db = QSqlDatabase();
    if (!connectionName.isEmpty())
        QSqlDatabase::removeDatabase(connectionName);
    connectionName.clear();
}

JournalStore::JournalStore(const QString &path) : d(new Private)
{
    d->path = path;
}

JournalStore::~JournalStore()
{
    close();
    delete d;
}

Status JournalStore::open(IntegrityCheck check)
{
    close();
    d->movedAsideTo.clear();
    if (const Status prepared = JournalFiles::prepare(d->path); !prepared.ok())
        return Status::failure(notOpened(prepared.error()));

    Attempt attempt = d->connect(check);
    if (attempt.found == Found::Damaged) {
        d->disconnect();
        const Result<QString> moved = JournalFiles::moveAside(d->path);
        if (!moved.ok())
            return Status::failure(notOpened(moved.error()));
        d->movedAsideTo = moved.value();
        ErrorReport::log(u"Chat journal: a damaged journal was moved to "_s + moved.value());
        if (const Status prepared = JournalFiles::prepare(d->path); !prepared.ok())
            return Status::failure(notOpened(prepared.error()));
        attempt = d->connect(IntegrityCheck::Run);
    }
    if (attempt.found != Found::Ready) {
        d->disconnect();
        return Status::failure(notOpened(attempt.reason));
    }
    JournalFiles::restrictToOwner(d->path);
    return Status::success();
}

bool JournalStore::isOpen() const
{
    return d->insertLine != nullptr;
}

void JournalStore::close()
{
    d->disconnect();
}

QString JournalStore::path() const
{
    return d->path;
}

QString JournalStore::movedAsideTo() const
{
    return d->movedAsideTo;
}

Status JournalStore::insert(QList<JournalLine> &lines)
{
    const QString what = u"Журнал чата не записан"_s;
    if (!isOpen())
        return Status::failure(what + u": журнал не открыт"_s);
    if (lines.isEmpty())
        return Status::success();
    if (!d->db.transaction())
        return Status::failure(failed(what, d->db.lastError()));

    QList<qint64> ids;
    ids.reserve(lines.size());
    QSqlQuery &insertLine = *d->insertLine;
    QSqlQuery &indexLine = *d->indexLine;
    QSqlQuery &insertRecipient = *d->insertRecipient;
    for (const JournalLine &line : std::as_const(lines)) {
        const QString text = JournalText::storable(line.text);
        const qint64 time = line.time.isValid() ? line.time.toMSecsSinceEpoch()
                                                : QDateTime::currentMSecsSinceEpoch();
        insertLine.bindValue(0, time);
        insertLine.bindValue(1, text);
        insertLine.bindValue(2, JournalText::storable(line.character));
        insertLine.bindValue(3, JournalText::storable(line.city));
        insertLine.bindValue(4, JournalText::storable(line.sender));
        insertLine.bindValue(5, line.isPrivate ? 1 : 0);
        insertLine.bindValue(6, JournalText::storable(line.recipient));
        insertLine.bindValue(7, line.ours ? 1 : 0);
        insertLine.bindValue(8, JournalText::nickKey(line.sender));
        bool written = insertLine.exec();
        if (written) {
            const qint64 id = insertLine.lastInsertId().toLongLong();
            indexLine.bindValue(0, id);
            indexLine.bindValue(1, text);
            written = indexLine.exec();
            ids.append(id);
            for (const QString &recipient : JournalText::recipientKeys(line.recipient)) {
                insertRecipient.bindValue(0, recipient);
                insertRecipient.bindValue(1, id);
                written = written && insertRecipient.exec();
            }
        }
        if (!written) {
            QSqlError error = insertLine.lastError();
            for (const QSqlQuery *query : {&indexLine, &insertRecipient}) {
                if (!error.isValid())
                    error = query->lastError();
            }
            d->db.rollback();
            return Status::failure(failed(what, error));
        }
    }
    if (!d->db.commit()) {
        const QSqlError error = d->db.lastError();
        d->db.rollback();
        return Status::failure(failed(what, error));
    }
    for (qsizetype i = 0; i < lines.size(); ++i)
        lines[i].id = ids.at(i);
    return Status::success();
}

bool JournalStore::Private::prepare(QSqlQuery &statement, const QString &sql,
                                    const QVariantList &values) const
{
    statement.setForwardOnly(true);
    if (!statement.prepare(sql))
        return false;
    for (qsizetype i = 0; i < values.size(); ++i)
        statement.bindValue(int(i), values.at(i));
    return true;
}

Result<QList<JournalLine>> JournalStore::search(const JournalQuery &query, qint64 olderThanId,
                                                int limit) const
{
    using Lines = Result<QList<JournalLine>>;
    const QString what = u"Поиск в журнале чата не удался"_s;
    if (!isOpen())
        return Lines::failure(what + u": журнал не открыт"_s);
    if (limit <= 0)
        return Lines::success({});
    const Result<JournalSearchStatement> ids =
        JournalSearchStatement::build(d->db, query, olderThanId, limit);
    if (!ids.ok())
        return Lines::failure(what + u": "_s + ids.error());
    if (ids.value().findsNothing)
        return Lines::success({});

    // The page's ids, a short list, then their lines in the same order.
    QSqlQuery select(d->db);
    if (!d->prepare(select, linesOf(ids.value().sql), ids.value().values) || !select.exec())
        return Lines::failure(failed(what, select.lastError()));
    QList<JournalLine> lines;
    while (select.next())
        lines.append(lineFrom(select));
    if (select.lastError().isValid())
        return Lines::failure(failed(what, select.lastError()));
    return Lines::success(lines);
}

Result<QStringList> JournalStore::searchPlan(const JournalQuery &query, qint64 olderThanId,
                                             int limit) const
{
    using Plan = Result<QStringList>;
    if (!isOpen())
        return Plan::failure(u"журнал не открыт"_s);
    const Result<JournalSearchStatement> ids =
        JournalSearchStatement::build(d->db, query, olderThanId, limit);
    if (!ids.ok())
        return Plan::failure(ids.error());
    if (ids.value().findsNothing)
        return Plan::success({});
    QSqlQuery select(d->db);
    if (!d->prepare(select, u"EXPLAIN QUERY PLAN "_s + linesOf(ids.value().sql),
                    ids.value().values) ||
        !select.exec())
        return Plan::failure(JournalSqlError::reason(select.lastError()));
    QStringList steps;
    while (select.next())
        steps.append(select.value(3).toString());
    return Plan::success(steps);
}

Result<int> JournalStore::dropOlderThan(const QDateTime &limit)
{
    const QString what = u"Старые строки журнала чата не удалены"_s;
    if (!isOpen())
        return Result<int>::failure(what + u": журнал не открыт"_s);
    if (!limit.isValid())
        return Result<int>::success(0);
    if (!d->db.transaction())
        return Result<int>::failure(failed(what, d->db.lastError()));
    // The index forgets a line by the text it indexed, so that goes first, while the line is
    // still there to read it from.
    const qint64 before = limit.toMSecsSinceEpoch();
    QSqlQuery query(d->db);
    const auto run = [&](const QString &sql) {
        if (!query.prepare(sql))
            return false;
        query.bindValue(0, before);
        return query.exec();
    };
    const bool done = run(u"INSERT INTO lines_fts(lines_fts, rowid, text)"
                          " SELECT 'delete', id, text FROM lines WHERE time < ?"_s) &&
                      run(u"DELETE FROM addressees"
                          " WHERE line IN (SELECT id FROM lines WHERE time < ?)"_s) &&
                      run(u"DELETE FROM lines WHERE time < ?"_s);
    const int dropped = done ? query.numRowsAffected() : 0;
    if (!done || !d->db.commit()) {
        const QSqlError error = done ? d->db.lastError() : query.lastError();
        query.finish();
        d->db.rollback();
        return Result<int>::failure(failed(what, error));
    }
    return Result<int>::success(dropped);
}

Status JournalStore::clear()
{
    const QString what = u"Журнал чата не очищен"_s;
    if (!isOpen())
        return Status::failure(what + u": журнал не открыт"_s);
    if (!d->db.transaction())
        return Status::failure(failed(what, d->db.lastError()));
    QSqlQuery query(d->db);
    const bool done = query.exec(u"INSERT INTO lines_fts(lines_fts) VALUES('delete-all')"_s) &&
                      query.exec(u"DELETE FROM addressees"_s) && query.exec(u"DELETE FROM lines"_s);
    if (!done || !d->db.commit()) {
        const QSqlError error = done ? d->db.lastError() : query.lastError();
        d->db.rollback();
        return Status::failure(failed(what, error));
    }
    return Status::success();
}
