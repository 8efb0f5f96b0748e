// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/PasswordPlaceFile.h"

#include "base/KeyValueLines.h"
#include "base/SafeFile.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kKeyringKey = u"keyring"_s;
// One short line; anything past this is no file of ours, and is not read.
constexpr qint64 kReadLimit = 4 * 1024;

} // namespace

QString PasswordPlaceFile::fileName()
{
    return u"passwords.ini"_s;
}

Result<bool> PasswordPlaceFile::read(const QString &path)
{
    const Result<std::optional<QByteArray>> bytes = SafeFile::read(path, kReadLimit);
    if (!bytes.ok())
        return Result<bool>::failure(bytes.error());
    bool inKeyring = true;
    if (!bytes.value())
        return Result<bool>::success(inKeyring);
    for (const KeyValueLines::Line &line : KeyValueLines::parse(*bytes.value())) {
        if (line.key != kKeyringKey)
            continue;
        if (line.value == u"0"_s)
            inKeyring = false;
        else if (line.value == u"1"_s)
            inKeyring = true;
    }
    return Result<bool>::success(inKeyring);
}

Status PasswordPlaceFile::write(const QString &path, bool inKeyring)
{
    const QString text = u"%1=%2\n"_s.arg(kKeyringKey, inKeyring ? u"1"_s : u"0"_s);
    return SafeFile::write(path, text.toUtf8(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
