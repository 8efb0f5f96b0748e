#include "config/OptionsFile.h"

#include "config/SafeFile.h"

#include <QDir>

using namespace Qt::Literals::StringLiterals;

OptionsFile::LoadResult OptionsFile::LoadOptions(const QString &path, quint8 passwordKey)
{
    LoadResult result;
    const SafeFile::ReadResult file = SafeFile::read(path, TOptions::Size);
    if (!file.exists)
        return result;
    if (!file.error.isEmpty()) {
        result.status = LoadResult::Status::Failed;
        result.message = file.error;
        return result;
    }
    QString damage;
    if (file.bytes.size() < TOptions::Size) {
        damage = u"в нём %1 байт вместо %2"_s.arg(file.bytes.size()).arg(TOptions::Size);
    } else {
        const TOptions record = TOptions::fromBytes(file.bytes);
        damage = record.damage();
        if (damage.isEmpty()) {
            result.status = LoadResult::Status::Loaded;
            result.record = record;
            result.record.ScramblePasswords(passwordKey);
            return result;
        }
    }
    result.status = LoadResult::Status::Damaged;
    result.message = u"Файл настроек «%1» повреждён: %2. Программа работает с настройками по "
                     u"умолчанию; при выходе повреждённый файл будет сохранён рядом с новым."_s.arg(
                         QDir::toNativeSeparators(path), damage);
    return result;
}

QString OptionsFile::SaveOptions(const QString &path, const TOptions &record, quint8 passwordKey)
{
    TOptions scrambled = record;
    scrambled.ScramblePasswords(passwordKey);
    return SafeFile::write(path, scrambled.toBytes(),
                           QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
