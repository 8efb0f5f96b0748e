// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace gamesim {

// A file of the support site's downloads, as a request asked for it. Its bytes are made from
// its name and their offset, so that a test checks every byte of a download of any size
// without a copy of it, and the server streams it without holding it.
class DownloadFile {
public:
    static constexpr qint64 kDefaultSize = 1024 * 1024;
    static constexpr qint64 kMaxSize = 200 * 1024 * 1024;

    // `bytesPerSecond` 0: as fast as the connection goes. `failAt` -1: the whole file;
    // otherwise the connection is closed once that many bytes of the file have gone.
    DownloadFile(const QString &name, qint64 size, qint64 bytesPerSecond = 0, qint64 failAt = -1);

    const QString &name() const { return m_name; }
    qint64 size() const { return m_size; }
    qint64 bytesPerSecond() const { return m_bytesPerSecond; }
    qint64 failAt() const { return m_failAt; }

    // Writes the file's bytes from `offset` to `out`, `length` of them.
    void fill(qint64 offset, char *out, qint64 length) const;
    // "attachment; filename="..."", the name's characters beyond printable ASCII, the quote and
    // the backslash as "_"; for such a name, then "; filename*=UTF-8''" and the name escaped.
    QByteArray contentDisposition() const;

    // What any file of that name holds from `offset`, `length` bytes.
    static QByteArray bytes(const QString &name, qint64 offset, qint64 length);
    // The name that the path's part after "/files/" asks for, escapes decoded as UTF-8; empty
    // when it is none (bytes that are no UTF-8, a "/", a control character, over 200 letters).
    static QString nameOfPath(QByteArrayView escaped);

private:
    QString m_name;
    quint64 m_seed;
    qint64 m_size;
    qint64 m_bytesPerSecond;
    qint64 m_failAt;
};

} // namespace gamesim
