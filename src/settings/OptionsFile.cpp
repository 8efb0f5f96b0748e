// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/OptionsFile.h"

#include "base/SafeFile.h"

#include <QDir>

using namespace Qt::Literals::StringLiterals;

OptionsFile::LoadResult OptionsFile::loadOptions(const QString &path, quint8 passwordKey)
{
    LoadResult result;
    const Result<std::optional<QByteArray>> file = SafeFile::read(path, OptionsRecord::Size);
    if (!file.ok()) {
        result.status = LoadResult::Status::Failed;
        result.message = file.error();
        return result;
    }
    if (!file.value())
        return result;
    const QByteArray &bytes = *file.value();
    QString damage;
    if (bytes.size() < OptionsRecord::Size) {
        damage = u"в нём %1 байт вместо %2"_s.arg(bytes.size()).arg(OptionsRecord::Size);
    } else {
        const OptionsRecord record = OptionsRecord::fromBytes(bytes);
        damage = record.damage();
        if (damage.isEmpty()) {
            result.status = LoadResult::Status::Loaded;
            result.record = record;
            result.record.scramblePasswords(passwordKey);
            return result;
        }
    }
    result.status = LoadResult::Status::Damaged;
    result.message = u"Файл настроек «%1» повреждён: %2. Программа работает с настройками по "
                     u"умолчанию; при выходе повреждённый файл будет сохранён рядом с новым."_s.arg(
                         QDir::toNativeSeparators(path), damage);
    return result;
}

Status OptionsFile::saveOptions(const QString &path, const OptionsRecord &record,
                                quint8 passwordKey)
{
    OptionsRecord scrambled = record;
    scrambled.scramblePasswords(passwordKey);
    return SafeFile::write(path, scrambled.toBytes(),
                           QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
