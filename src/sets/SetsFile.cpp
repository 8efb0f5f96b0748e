// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sets/SetsFile.h"

#include "base/ListText.h"
#include "base/SafeFile.h"
#include "gamesite/GameSession.h"

#include <QDir>

using namespace Qt::Literals::StringLiterals;

namespace {

// Far more than 41 lines of names can take; a larger file is not one of ours.
constexpr qint64 kReadLimit = 64 * 1024;

QString filePath(const QString &dir, int slot)
{
    return QDir(dir).filePath(SetsFile::fileName(slot));
}

} // namespace

QString SetsFile::fileName(int slot)
{
    return slot == GameSession::NoSlot ? u"temp.k"_s : QString::number(slot) + u".k"_s;
}

QByteArray SetsFile::serialize(const QString &owner, const QList<SetEntry> &entries)
{
    QStringList lines{owner};
    for (int i = 0; i < Entries; ++i) {
        const SetEntry entry = i < entries.size() ? entries[i] : SetEntry();
        lines << entry.name << entry.code;
    }
    return ListText::serialize(lines);
}

SetsFile::Content SetsFile::parse(QByteArrayView bytes)
{
    const QStringList lines = ListText::parse(bytes);
    const auto line = [&lines](qsizetype index) {
        return index < lines.size() ? lines[index] : QString();
    };
    Content content;
    content.owner = line(0);
    for (int i = 0; i < Entries; ++i)
        content.entries.append({line(1 + 2 * i), line(2 + 2 * i)});
    return content;
}

Result<std::optional<SetsFile::Content>> SetsFile::read(const QString &dir, int slot)
{
    const QString path = filePath(dir, slot);
    const Result<std::optional<QByteArray>> bytes = SafeFile::read(path, kReadLimit + 1);
    if (!bytes.ok())
        return Result<std::optional<Content>>::failure(bytes.error());
    if (!bytes.value())
        return Result<std::optional<Content>>::success(std::nullopt);
    if (bytes.value()->size() > kReadLimit)
        return Result<std::optional<Content>>::failure(
            SafeFile::readError(path, u"файл слишком велик"_s));
    return Result<std::optional<Content>>::success(parse(*bytes.value()));
}

Status SetsFile::write(const QString &dir, int slot, const QString &owner,
                       const QList<SetEntry> &entries)
{
    QDir().mkpath(dir); // a failure shows in the write
    return SafeFile::write(filePath(dir, slot), serialize(owner, entries));
}
