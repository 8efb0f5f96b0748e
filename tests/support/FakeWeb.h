// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "browser/HttpHeader.h"
#include "support/FakePage.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

// One request as it reached a fake server. `url` is absolute and encoded.
struct FakeRequest {
    QByteArray method;
    QString url;
    QByteArray body;
    HttpHeaders headers;
};

// The in-memory sites fake browsers load from, and the log of every request that reached them.
class FakeWeb {
public:
    // Serves `page` for every address that starts with `urlPrefix` (absolute, encoded), unless
    // a longer prefix matches too.
    void setPage(const QString &urlPrefix, const FakePage &page);
    // The page of the longest prefix that `url` starts with; none: a page titled "404".
    FakePage page(const QString &url) const;

    QList<FakeRequest> requests() const { return m_requests; }
    // Only the addresses of the requests, in order: what most tests compare.
    QStringList requestedUrls() const;
    void clearRequests() { m_requests.clear(); }
    void record(const FakeRequest &request) { m_requests.append(request); }

private:
    QMap<QString, FakePage> m_pages;
    QList<FakeRequest> m_requests;
};
