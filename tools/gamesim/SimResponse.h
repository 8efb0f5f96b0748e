// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace gamesim {

// What the server answers, before it goes on the wire.
struct SimResponse {
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;

    // A page encoded as windows-1251.
    static SimResponse html(const QString &page, int status = 200);
    static SimResponse redirect(const QByteArray &location);
    static SimResponse notFound();
    static SimResponse gif(const QByteArray &bytes);
    static SimResponse script(const QString &text);
};

} // namespace gamesim
