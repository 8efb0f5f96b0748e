#include "config/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::Literals::StringLiterals;

namespace {

QString writeError(const QString &path, const QString &reason)
{
    return u"Ошибка записи файла «%1»: %2"_s.arg(QDir::toNativeSeparators(path), reason);
}

} // namespace

QString SafeFile::readError(const QString &path, const QString &reason)
{
    return u"Ошибка чтения файла «%1»: %2"_s.arg(QDir::toNativeSeparators(path), reason);
}

SafeFile::ReadResult SafeFile::read(const QString &path, qint64 limit)
{
    ReadResult result;
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return result;
    result.exists = true;
    if (info.isDir()) {
        result.error = readError(path, u"это каталог"_s);
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = readError(path, file.errorString());
        return result;
    }
    result.bytes = limit < 0 ? file.readAll() : file.read(limit);
    if (file.error() != QFileDevice::NoError)
        result.error = readError(path, file.errorString());
    return result;
}

QString SafeFile::write(const QString &path, const QByteArray &bytes,
                        QFileDevice::Permissions permissions)
{
    QSaveFile file(path);
    // Unbuffered, so that a short write shows in write()'s count: through the buffer, Qt 6.4's
    // commit() takes a write cut short by a full disk for success and keeps the cut file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return writeError(path, file.errorString());
    if (permissions && !file.setPermissions(permissions)) {
        file.cancelWriting();
        return writeError(path, file.errorString());
    }
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return writeError(path, reason);
    }
    if (!file.commit())
        return writeError(path, file.errorString());
    return {};
}

QString SafeFile::moveAside(const QString &path, QString *error)
{
    for (int n = 1; n < 1000; ++n) {
        const QString aside = n == 1 ? path + u".bak"_s : path + u".bak%1"_s.arg(n);
        if (QFileInfo::exists(aside))
            continue;
        if (QFile::rename(path, aside))
            return aside;
        if (error)
            *error = u"Не удалось сохранить «%1» как «%2»"_s.arg(QDir::toNativeSeparators(path),
                                                                 QDir::toNativeSeparators(aside));
        return {};
    }
    if (error)
        *error = u"Слишком много копий «%1»"_s.arg(QDir::toNativeSeparators(path));
    return {};
}
