// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chatjournal/JournalFiles.h"

#include "base/ErrorReport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

const QString WriteAheadLog = u"-wal"_s;
const QString SharedMemory = u"-shm"_s;

QString reasonFor(const QFile &file)
{
    ErrorReport::log(u"Chat journal: %1: %2"_s.arg(file.fileName(), file.errorString()));
    if (file.error() == QFileDevice::ResourceError)
        return u"на диске нет места"_s;
    return u"файл «%1» не открывается"_s.arg(file.fileName());
}

bool anyExists(const QString &path)
{
    return QFileInfo::exists(path) || QFileInfo::exists(path + WriteAheadLog) ||
           QFileInfo::exists(path + SharedMemory);
}

} // namespace

Status JournalFiles::prepare(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return Status::failure(u"на месте файла журнала «%1» стоит папка"_s.arg(path));
    if (!QDir().mkpath(info.absolutePath()))
        return Status::failure(u"не удалось создать папку «%1»"_s.arg(info.absolutePath()));
    QFile file(path);
    if (info.exists()) {
        if (!info.isReadable() || !info.isWritable())
            return Status::failure(u"нет прав на чтение и запись файла «%1»"_s.arg(path));
        // Only an open for reading and writing tells for sure that SQLite will not fall back
        // to reading alone.
        if (!file.open(QIODevice::ReadWrite))
            return Status::failure(reasonFor(file));
        file.close();
        restrictToOwner(path);
    } else if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, OwnerOnly)) {
        // An empty file is an empty database to SQLite.
        return Status::failure(reasonFor(file));
    }
    return Status::success();
}

void JournalFiles::restrictToOwner(const QString &path)
{
    for (const QString &file : {path, path + WriteAheadLog, path + SharedMemory}) {
        if (QFileInfo::exists(file) && !QFile::setPermissions(file, OwnerOnly))
            ErrorReport::log(u"Chat journal: the permissions of %1 were not changed"_s.arg(file));
    }
}

Result<QString> JournalFiles::moveAside(const QString &path)
{
    constexpr int MostTries = 1000;
    for (int n = 1; n <= MostTries; ++n) {
        const QString target = path + u".damaged"_s + (n > 1 ? QString::number(n) : QString());
        if (anyExists(target))
            continue;
        const QString cannot = u"повреждённый журнал «%1» не удалось переименовать"_s.arg(path);
        if (!QFile::rename(path, target))
            return Result<QString>::failure(cannot);
        if (QFileInfo::exists(path + WriteAheadLog) &&
            !QFile::rename(path + WriteAheadLog, target + WriteAheadLog)) {
            QFile::rename(target, path);
            return Result<QString>::failure(cannot);
        }
        // The shared memory is only an index into the log, rebuilt from it; one left behind
        // would be rebuilt for the next journal too.
        if (QFileInfo::exists(path + SharedMemory) &&
            !QFile::rename(path + SharedMemory, target + SharedMemory))
            QFile::remove(path + SharedMemory);
        return Result<QString>::success(target);
    }
    return Result<QString>::failure(
        u"для повреждённого журнала «%1» не нашлось свободного имени"_s.arg(path));
}
