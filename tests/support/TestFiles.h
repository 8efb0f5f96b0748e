// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "gamesite/SiteSettings.h"

#include <QByteArray>
#include <QFileDevice>
#include <QString>

// Small file helpers for tests.
namespace TestFiles {

QByteArray readAll(const QString &path);
void writeAll(const QString &path, const QByteArray &bytes);

// The site settings read from a "sites.ini" holding `ini`; no file at all when `ini` is empty.
SiteSettings siteSettingsFrom(const QByteArray &ini);

// Permission bits of a file as the system sees them (0600 and the like); -1 where unknown.
int modeBits(const QString &path);

// While it lives, no file of this process can grow beyond `bytes` bytes: writes past it fail as
// on a full disk (where the system supports such a limit).
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    bool active() const { return m_active; }

private:
    bool m_active = false;
    qint64 m_previous = -1;
};

} // namespace TestFiles
