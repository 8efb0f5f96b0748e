// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "DownloadFile.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>

namespace gamesim {

// What the server answers, before it goes on the wire.
struct SimResponse {
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    // A page still to be made and encoded as windows-1251 (bytes() does it): the server does
    // that costly part after it let go of the world, from a copy of it the answer holds.
    std::function<QString()> page;
    QList<QPair<QByteArray, QByteArray>> headers;
    // A file streamed as the server sends it, instead of the body; its own pace and its own cut.
    std::shared_ptr<const DownloadFile> download;

    // What goes on the wire: body, or the page encoded.
    QByteArray bytes() const;

    // A page encoded as windows-1251.
    static SimResponse html(const QString &page, int status = 200);
    // The same, made only when bytes() is called.
    static SimResponse html(std::function<QString()> page);
    static SimResponse redirect(const QByteArray &location);
    static SimResponse notFound();
    static SimResponse gif(const QByteArray &bytes);
    static SimResponse png(const QByteArray &bytes);
    // An attachment of application/octet-stream, named as the file is.
    static SimResponse file(const DownloadFile &file);
    static SimResponse script(const QString &text);
    // JSON already encoded as UTF-8.
    static SimResponse json(const QByteArray &utf8, int status = 200);
};

} // namespace gamesim
