// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chatjournal/JournalSettingsFile.h"

#include "base/KeyValueLines.h"
#include "base/SafeFile.h"

#include <QRegularExpression>

#include <algorithm>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kEnabledKey = u"enabled"_s;
const QString kRetentionKey = u"retention_days"_s;
const QString kNoticesKey = u"notices"_s;

constexpr int kLongestRetention = 3650; // ten years
// Three short lines; anything past this is no file of ours, and is not read.
constexpr qint64 kReadLimit = 64 * 1024;

// "1" or "0"; anything else leaves the default.
void readFlag(const QString &value, bool &flag)
{
    if (value == u"1"_s)
        flag = true;
    else if (value == u"0"_s)
        flag = false;
}

// A whole number of days, brought into 0..3650; a number too long for 64 bits is as far out as
// its sign says. Anything else leaves the default.
void readRetention(const QString &value, int &days)
{
    static const QRegularExpression number(u"^[+-]?[0-9]+$"_s);
    if (!number.match(value).hasMatch())
        return;
    bool fits = false;
    qlonglong read = value.toLongLong(&fits);
    if (!fits)
        read = value.startsWith(u'-') ? std::numeric_limits<qlonglong>::min()
                                      : std::numeric_limits<qlonglong>::max();
    days = int(std::clamp(read, qlonglong(0), qlonglong(kLongestRetention)));
}

} // namespace

QString JournalSettingsFile::fileName()
{
    return u"journal.ini"_s;
}

Result<JournalSettings> JournalSettingsFile::read(const QString &path)
{
    const Result<std::optional<QByteArray>> bytes = SafeFile::read(path, kReadLimit);
    if (!bytes.ok())
        return Result<JournalSettings>::failure(bytes.error());
    JournalSettings settings;
    if (!bytes.value())
        return Result<JournalSettings>::success(settings);

    for (const KeyValueLines::Line &line : KeyValueLines::parse(*bytes.value())) {
        if (line.key == kEnabledKey)
            readFlag(line.value, settings.enabled);
        else if (line.key == kRetentionKey)
            readRetention(line.value, settings.retentionDays);
        else if (line.key == kNoticesKey)
            readFlag(line.value, settings.notices);
    }
    return Result<JournalSettings>::success(settings);
}

Status JournalSettingsFile::write(const QString &path, const JournalSettings &settings)
{
    const int days = std::clamp(settings.retentionDays, 0, kLongestRetention);
    const QString text = u"%1=%2\n%3=%4\n%5=%6\n"_s.arg(
        kEnabledKey, settings.enabled ? u"1"_s : u"0"_s, kRetentionKey, QString::number(days),
        kNoticesKey, settings.notices ? u"1"_s : u"0"_s);
    return SafeFile::write(path, text.toUtf8(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
