// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "base/Result.h"

#include <QMap>
#include <QString>

// "zoom.ini": the page zoom kept per site, one "host=percent" a line (UTF-8, LF), for example
// "capital.localhost=125". A site is the host of the top page. Sites at the default 100 % have
// no line.
//
// A host is a site key in the form siteKey() gives: lower-cased, at most 253 bytes of UTF-8,
// labels of letters of any script, combining marks and digits and "-", joined by single dots.
// An IPv6 literal, a port, an empty host or any other character makes no key: such a page's
// zoom is not kept.
//
// A read that fails leaves the file as it is, and what it held is not in memory: keep the file
// aside (SafeFile::keepAside) before writing over it, so that no read ever costs the player a
// zoom. A write never makes such a file: it holds at most MaxSites lines, which always fit in
// ReadLimit.
namespace SiteZoomFile {

inline constexpr int MaxSites = 1000;
// MaxSites lines of the longest host, "=500" and LF (258 bytes each) stay below it.
inline constexpr qint64 ReadLimit = 256 * 1024;

QString fileName();

// `host` lower-cased when it can be a key of the file, else empty.
QString siteKey(const QString &host);

// The percent of every site not at 100 %, keyed by siteKey(). A missing file is no error and
// holds none. A line that is not a key, "=" and a whole number is skipped; blanks around both,
// a CR before the LF and a UTF-8 byte order mark are allowed; the percent is clamped to
// 25..500, and of a host given twice the last line wins. A file longer than ReadLimit or
// holding more than MaxSites sites is an error.
Result<QMap<QString, int>> read(const QString &path);

// Replaces the file, readable by its owner only, with a line per site sorted by host. A key is
// taken through siteKey() (one that gives none is left out), a percent clamped to 25..500, and
// a site at 100 % left out. More than MaxSites sites left is an error and leaves the file as it
// was.
Status write(const QString &path, const QMap<QString, int> &percents);

} // namespace SiteZoomFile
