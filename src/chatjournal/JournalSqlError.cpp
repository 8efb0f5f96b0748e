// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chatjournal/JournalSqlError.h"

#include "base/ErrorReport.h"

#include <QSqlError>

using namespace Qt::Literals::StringLiterals;

namespace {

// SQLite's primary result codes (sqlite3.h); the extended codes keep them in the low byte.
enum SqliteCode {
    Permission = 3,
    Busy = 5,
    Locked = 6,
    NoMemory = 7,
    ReadOnly = 8,
    InputOutput = 10,
    Corrupt = 11,
    Full = 13,
    CannotOpen = 14,
    Authorization = 23,
    NotADatabase = 26,
};

int primaryCode(const QSqlError &error)
{
    return error.nativeErrorCode().toInt() & 0xff;
}

} // namespace

bool JournalSqlError::isDamage(const QSqlError &error)
{
    const int code = primaryCode(error);
    return code == Corrupt || code == NotADatabase;
}

QString JournalSqlError::reason(const QSqlError &error)
{
    ErrorReport::log(u"Chat journal: SQLite error %1: %2 %3"_s.arg(
        error.nativeErrorCode(), error.driverText(), error.databaseText()));
    switch (primaryCode(error)) {
    case Full:
        return u"на диске нет места"_s;
    case InputOutput:
        return u"ошибка чтения или записи диска"_s;
    case Permission:
    case ReadOnly:
    case Authorization:
        return u"нет прав на запись в файл журнала"_s;
    case CannotOpen:
        return u"файл журнала не открывается"_s;
    case Busy:
    case Locked:
        return u"файл журнала занят другой программой"_s;
    case Corrupt:
    case NotADatabase:
        return u"файл журнала повреждён"_s;
    case NoMemory:
        return u"не хватило памяти"_s;
    default:
        return u"ошибка базы данных (код %1)"_s.arg(error.nativeErrorCode());
    }
}
