// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "base/Result.h"
#include "chatjournal/JournalSettings.h"

#include <QString>

// The journal's settings in the configuration directory: "journal.ini", one "key=value" a line.
namespace JournalSettingsFile {

QString fileName();
// A missing file reads as the defaults; an unknown key or a bad value leaves its default.
Result<JournalSettings> read(const QString &path);
Status write(const QString &path, const JournalSettings &settings);

} // namespace JournalSettingsFile
