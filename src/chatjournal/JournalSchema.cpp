// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chatjournal/JournalSchema.h"

#include "chatjournal/JournalStore.h"
#include "chatjournal/JournalText.h"

#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <iterator>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace {

const QStringList FirstColumns = {u"id"_s,        u"time"_s,      u"text"_s,
                                  u"character"_s, u"city"_s,      u"sender"_s,
                                  u"private"_s,   u"recipient"_s, u"ours"_s};
const QStringList KeyColumns = {u"sender_key"_s};

QSqlError exec(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    if (!query.exec(sql))
        return query.lastError();
    return {};
}

QSqlError execAll(QSqlDatabase &db, const QStringList &statements)
{
    for (const QString &sql : statements) {
        if (const QSqlError error = exec(db, sql); error.isValid())
            return error;
    }
    return {};
}

bool hasColumns(QSqlDatabase &db, const QString &table, const QStringList &columns)
{
    QSqlQuery query(db);
    if (!query.exec(u"PRAGMA table_info(%1)"_s.arg(table)))
        return false;
    QSet<QString> present;
    while (query.next())
        present.insert(query.value(1).toString().toLower());
    return std::all_of(columns.cbegin(), columns.cend(),
                       [&](const QString &column) { return present.contains(column); });
}

// Version 0: the lines as they were first kept.
QSqlError createFirstLayout(QSqlDatabase &db)
{
    return exec(db, u"CREATE TABLE lines(id INTEGER PRIMARY KEY, time INTEGER NOT NULL,"
                    " text TEXT NOT NULL DEFAULT '', character TEXT NOT NULL DEFAULT '',"
                    " city TEXT NOT NULL DEFAULT '', sender TEXT NOT NULL DEFAULT '',"
                    " private INTEGER NOT NULL DEFAULT 0, recipient TEXT NOT NULL DEFAULT '',"
                    " ours INTEGER NOT NULL DEFAULT 0)"_s);
}

// Fills the folded nicks of the lines already kept, a slice of lines at a time.
QSqlError indexNicks(QSqlDatabase &db)
{
    constexpr int Slice = 10000;
    QSqlQuery read(db);
    QSqlQuery writeSender(db);
    QSqlQuery writeRecipient(db);
    if (!read.prepare(
            u"SELECT id, sender, recipient FROM lines WHERE id > ? ORDER BY id LIMIT ?"_s))
        return read.lastError();
    if (!writeSender.prepare(u"UPDATE lines SET sender_key = ? WHERE id = ?"_s))
        return writeSender.lastError();
    if (!writeRecipient.prepare(u"INSERT OR IGNORE INTO addressees(nick_key, line) VALUES(?, ?)"_s))
        return writeRecipient.lastError();
    read.setForwardOnly(true);
    qint64 after = std::numeric_limits<qint64>::min();
    for (;;) {
        struct Nicks {
            qint64 id;
            QString sender;
            QStringList recipients;
        };
        QList<Nicks> slice;
        read.bindValue(0, after);
        read.bindValue(1, Slice);
        if (!read.exec())
            return read.lastError();
        while (read.next()) {
            slice.append({read.value(0).toLongLong(),
                          JournalText::nickKey(read.value(1).toString()),
                          JournalText::recipientKeys(read.value(2).toString())});
        }
        read.finish();
        if (slice.isEmpty())
            return {};
        for (const Nicks &nicks : std::as_const(slice)) {
            if (!nicks.sender.isEmpty()) {
                writeSender.bindValue(0, nicks.sender);
                writeSender.bindValue(1, nicks.id);
                if (!writeSender.exec())
                    return writeSender.lastError();
            }
            for (const QString &recipient : nicks.recipients) {
                writeRecipient.bindValue(0, recipient);
                writeRecipient.bindValue(1, nicks.id);
                if (!writeRecipient.exec())
                    return writeRecipient.lastError();
            }
        }
        after = slice.constLast().id;
    }
}

// Version 1: the folded nicks and the indexes the filters use, and the full-text index.
QSqlError upgradeFrom0(QSqlDatabase &db)
{
    // The recipients of a line, one row each, so that a nick is found as a whole item of the
    // list, through an index, and never as a part of a longer nick.
    if (QSqlError error =
            execAll(db, {u"ALTER TABLE lines ADD COLUMN sender_key TEXT NOT NULL DEFAULT ''"_s,
                         u"CREATE TABLE addressees(nick_key TEXT NOT NULL, line INTEGER NOT NULL,"
                         " PRIMARY KEY(nick_key, line)) WITHOUT ROWID"_s});
        error.isValid())
        return error;
    if (QSqlError error = indexNicks(db); error.isValid())
        return error;
    // unicode61 folds the case of Cyrillic as of Latin; diacritics stay, so "й" is not "и".
    // The index keeps no column sizes: nothing here ranks the lines.
    return execAll(db, {u"CREATE INDEX IF NOT EXISTS lines_time ON lines(time)"_s,
                        u"CREATE INDEX IF NOT EXISTS lines_sender ON lines(sender_key)"_s,
                        u"CREATE VIRTUAL TABLE lines_fts USING fts5(text, content='lines',"
                        " content_rowid='id', tokenize='unicode61 remove_diacritics 0',"
                        " columnsize=0)"_s,
                        u"INSERT INTO lines_fts(lines_fts) VALUES('rebuild')"_s});
}

using Step = QSqlError (*)(QSqlDatabase &);
// The step from version n to n + 1 is Steps[n].
constexpr Step Steps[] = {upgradeFrom0};
static_assert(std::size(Steps) == JournalStore::SchemaVersion);

// Every step from `fromVersion` on, then the version they reached.
QSqlError runSteps(QSqlDatabase &db, int fromVersion)
{
    for (int version = fromVersion; version < JournalStore::SchemaVersion; ++version) {
        if (const QSqlError error = Steps[version](db); error.isValid())
            return error;
    }
    return exec(db, u"PRAGMA user_version = %1"_s.arg(JournalStore::SchemaVersion));
}

// Runs `work` in one transaction: committed when it succeeds, rolled back when it fails.
template <typename Work>
QSqlError inTransaction(QSqlDatabase &db, Work work)
{
    if (!db.transaction())
        return db.lastError();
    if (const QSqlError error = work(); error.isValid()) {
        db.rollback();
        return error;
    }
    if (!db.commit()) {
        const QSqlError error = db.lastError();
        db.rollback();
        return error;
    }
    return {};
}

} // namespace

JournalSchema::Reading JournalSchema::read(QSqlDatabase &db)
{
    Reading reading;
    QSqlQuery query(db);
    if (!query.exec(u"PRAGMA user_version"_s) || !query.next()) {
        reading.error = query.lastError();
        return reading;
    }
    reading.version = query.value(0).toInt();
    if (!query.exec(u"SELECT name FROM sqlite_master WHERE type = 'table'"_s)) {
        reading.error = query.lastError();
        return reading;
    }
    QSet<QString> tables;
    while (query.next())
        tables.insert(query.value(0).toString().toLower());
    query.finish();

    if (reading.version > JournalStore::SchemaVersion) {
        reading.layout = Layout::Newer;
    } else if (reading.version == 0 && tables.isEmpty()) {
        reading.layout = Layout::Empty;
    } else if (!tables.contains(u"lines"_s) || !hasColumns(db, u"lines"_s, FirstColumns)) {
        reading.layout = Layout::Foreign;
    } else if (reading.version < JournalStore::SchemaVersion) {
        reading.layout = Layout::Older;
    } else {
        const bool complete = tables.contains(u"lines_fts"_s) && tables.contains(u"addressees"_s) &&
                              hasColumns(db, u"lines"_s, KeyColumns);
        reading.layout = complete ? Layout::Current : Layout::Foreign;
    }
    return reading;
}

QSqlError JournalSchema::create(QSqlDatabase &db)
{
    return inTransaction(db, [&] {
        const QSqlError error = createFirstLayout(db);
        return error.isValid() ? error : runSteps(db, 0);
    });
}

QSqlError JournalSchema::upgrade(QSqlDatabase &db, int fromVersion)
{
    return inTransaction(db, [&] { return runSteps(db, fromVersion); });
}
