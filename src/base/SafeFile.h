// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "base/Result.h"
#include <QByteArray>

#include <QFileDevice>
#include <QString>

#include <optional>

// Whole-file reads and writes of the configuration directory. A write goes through QSaveFile,
// so a crash, a full disk or a refused rename leaves the previous file whole. Error texts are
// ready to show to the player.
namespace SafeFile {

// Reads at most `limit` bytes (all when negative). A missing file is no error: it reads as none.
Result<std::optional<QByteArray>> read(const QString &path, qint64 limit = -1);

// Replaces the file with `bytes`; `permissions`, when given, are those of the new file.
Status write(const QString &path, const QByteArray &bytes,
             QFileDevice::Permissions permissions = {});

// The texts that report a file that could not be read, or written, for `reason`.
QString readError(const QString &path, const QString &reason);
QString writeError(const QString &path, const QString &reason);

// Keeps what is at `path` under the first free name of "<path>.bak", "<path>.bak2", ... and gives
// that name. A file is copied and stays in place until a write replaces it whole: moved away, a
// write that failed or was cut short by the process's end would leave nothing at its name.
// Anything else (a directory) is moved, since no write could replace it.
Result<QString> keepAside(const QString &path);

} // namespace SafeFile
