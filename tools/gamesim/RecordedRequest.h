// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

namespace gamesim {

// One request as it reached the server, bytes untouched, for tests to read.
struct RecordedRequest {
    QByteArray method; // "GET", "POST"
    QByteArray host;   // Host header as received, e.g. "capital.localhost:18080"
    QByteArray target; // path and query exactly as on the request line (percent-escapes kept)
    QByteArray body;   // raw body bytes
    // As the HTTP library hands them over: sorted by name, names compared without case, and
    // with httplib before 0.44 the values percent-decoded ("a%20b" arrives as "a b").
    QList<QPair<QByteArray, QByteArray>> headers;
};

} // namespace gamesim
