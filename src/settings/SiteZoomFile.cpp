// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/SiteZoomFile.h"

#include "base/KeyValueLines.h"
#include "base/SafeFile.h"
#include "browser/ZoomSteps.h"

#include <QRegularExpression>

#include <algorithm>
#include <limits>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// The longest DNS name; counted in UTF-8 bytes so that MaxSites lines always fit in ReadLimit.
constexpr qsizetype kLongestHostBytes = 253;
constexpr qsizetype kLongestLineBytes = kLongestHostBytes + qsizetype(sizeof("=500\n")) - 1;
static_assert(SiteZoomFile::MaxSites * kLongestLineBytes <= SiteZoomFile::ReadLimit);

int clampedPercent(qlonglong percent)
{
    return int(std::clamp(percent, qlonglong(ZoomSteps::SmallestPercent),
                          qlonglong(ZoomSteps::LargestPercent)));
}

// A whole number, clamped; a number too long for 64 bits is as far out as its sign says.
std::optional<int> percentFrom(const QString &value)
{
    static const QRegularExpression number(u"^[+-]?[0-9]+$"_s);
    if (!number.match(value).hasMatch())
        return std::nullopt;
    bool fits = false;
    qlonglong percent = value.toLongLong(&fits);
    if (!fits)
        percent = value.startsWith(u'-') ? std::numeric_limits<qlonglong>::min()
                                         : std::numeric_limits<qlonglong>::max();
    return clampedPercent(percent);
}

// A later line or key for the same site replaces the earlier; 100 % is no entry at all.
void keep(QMap<QString, int> &percents, const QString &key, int percent)
{
    if (percent == ZoomSteps::DefaultPercent)
        percents.remove(key);
    else
        percents.insert(key, percent);
}

} // namespace

QString SiteZoomFile::fileName()
{
    return u"zoom.ini"_s;
}

QString SiteZoomFile::siteKey(const QString &host)
{
    const QString key = host.toLower();
    if (key.isEmpty() || key.toUtf8().size() > kLongestHostBytes)
        return {};
    bool inLabel = false;
    // By code point, so that a letter beyond the BMP counts as one.
    for (const char32_t c : key.toUcs4()) {
        if (c == U'.') {
            if (!inLabel)
                return {}; // a leading dot or two in a row
            inLabel = false;
        } else if (QChar::isLetter(c) || QChar::isMark(c) || QChar::isDigit(c) || c == U'-') {
            inLabel = true;
        } else {
            return {};
        }
    }
    return inLabel ? key : QString(); // no trailing dot
}

Result<QMap<QString, int>> SiteZoomFile::read(const QString &path)
{
    using Read = Result<QMap<QString, int>>;
    // One byte more than the limit tells a file at the limit from a longer one.
    const Result<std::optional<QByteArray>> bytes = SafeFile::read(path, ReadLimit + 1);
    if (!bytes.ok())
        return Read::failure(bytes.error());
    QMap<QString, int> percents;
    if (!bytes.value())
        return Read::success(percents);
    if (bytes.value()->size() > ReadLimit)
        return Read::failure(
            SafeFile::readError(path, u"файл больше %1 КБ"_s.arg(ReadLimit / 1024)));

    for (const KeyValueLines::Line &line : KeyValueLines::parse(*bytes.value())) {
        const QString key = siteKey(line.key);
        const std::optional<int> percent = percentFrom(line.value);
        if (!key.isEmpty() && percent)
            keep(percents, key, *percent);
    }
    if (percents.size() > MaxSites)
        return Read::failure(
            SafeFile::readError(path, u"в файле больше %1 сайтов"_s.arg(MaxSites)));
    return Read::success(percents);
}

Status SiteZoomFile::write(const QString &path, const QMap<QString, int> &percents)
{
    // Of two keys that give one site, the later in the map's order wins, as in a read.
    QMap<QString, int> sites;
    for (auto site = percents.cbegin(); site != percents.cend(); ++site) {
        const QString key = siteKey(site.key());
        if (!key.isEmpty())
            keep(sites, key, clampedPercent(site.value()));
    }
    if (sites.size() > MaxSites)
        return Status::failure(SafeFile::writeError(path, u"больше %1 сайтов"_s.arg(MaxSites)));

    QByteArray bytes;
    for (auto site = sites.cbegin(); site != sites.cend(); ++site)
        bytes += site.key().toUtf8() + '=' + QByteArray::number(site.value()) + '\n';
    return SafeFile::write(path, bytes, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
