#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

// Whole-file reads and writes of the configuration directory. A write goes through QSaveFile,
// so a crash, a full disk or a refused rename leaves the previous file whole. Error texts are
// ready to show to the player.
namespace SafeFile {

struct ReadResult {
    bool exists = false;
    QByteArray bytes;
    QString error; // empty when the file was read or does not exist
};

// Reads at most `limit` bytes (all when negative). A missing file is no error.
ReadResult read(const QString &path, qint64 limit = -1);

// Replaces the file with `bytes`; `permissions`, when given, are those of the new file.
// Returns the error text, or an empty text on success.
QString write(const QString &path, const QByteArray &bytes,
              QFileDevice::Permissions permissions = {});

// The text that reports a file that could not be read for `reason`.
QString readError(const QString &path, const QString &reason);

// Moves an existing file aside to the first free name of "<path>.bak", "<path>.bak2", ...
// Returns the new path, or an empty text when the file could not be moved (error in `error`).
QString moveAside(const QString &path, QString *error);

} // namespace SafeFile
