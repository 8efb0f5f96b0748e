// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "base/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::Literals::StringLiterals;

QString SafeFile::readError(const QString &path, const QString &reason)
{
    return u"Ошибка чтения файла «%1»: %2"_s.arg(QDir::toNativeSeparators(path), reason);
}

QString SafeFile::writeError(const QString &path, const QString &reason)
{
    return u"Ошибка записи файла «%1»: %2"_s.arg(QDir::toNativeSeparators(path), reason);
}

Result<std::optional<QByteArray>> SafeFile::read(const QString &path, qint64 limit)
{
    using Read = Result<std::optional<QByteArray>>;
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return Read::success(std::nullopt);
    if (info.isDir())
        return Read::failure(readError(path, u"это каталог"_s));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Read::failure(readError(path, file.errorString()));
    QByteArray bytes = limit < 0 ? file.readAll() : file.read(limit);
    if (file.error() != QFileDevice::NoError)
        return Read::failure(readError(path, file.errorString()));
    return Read::success(std::move(bytes));
}

Status SafeFile::write(const QString &path, const QByteArray &bytes,
                       QFileDevice::Permissions permissions)
{
    QSaveFile file(path);
    // Unbuffered, so that a short write shows in write()'s count: through the buffer, Qt 6.4's
    // commit() takes a write cut short by a full disk for success and keeps the cut file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Status::failure(writeError(path, file.errorString()));
    if (permissions && !file.setPermissions(permissions)) {
        file.cancelWriting();
        return Status::failure(writeError(path, file.errorString()));
    }
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return Status::failure(writeError(path, reason));
    }
    if (!file.commit())
        return Status::failure(writeError(path, file.errorString()));
    return Status::success();
}

Result<QString> SafeFile::keepAside(const QString &path)
{
    const bool copy = QFileInfo(path).isFile();
    for (int n = 1; n < 1000; ++n) {
        const QString aside = n == 1 ? path + u".bak"_s : path + u".bak%1"_s.arg(n);
        if (QFileInfo::exists(aside) || QFileInfo(aside).isSymLink())
            continue;
        // QFile::copy writes a temporary file and gives it the name only once it is whole.
        if (copy ? QFile::copy(path, aside) : QFile::rename(path, aside))
            return Result<QString>::success(aside);
        return Result<QString>::failure(u"Не удалось сохранить «%1» как «%2»"_s.arg(
            QDir::toNativeSeparators(path), QDir::toNativeSeparators(aside)));
    }
    return Result<QString>::failure(
        u"Слишком много копий «%1»"_s.arg(QDir::toNativeSeparators(path)));
}
