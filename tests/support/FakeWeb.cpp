// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/FakeWeb.h"

using namespace Qt::Literals::StringLiterals;

void FakeWeb::setPage(const QString &urlPrefix, const FakePage &page)
{
    m_pages.insert(urlPrefix, page);
}

FakePage FakeWeb::page(const QString &url) const
{
    const QString *best = nullptr;
    for (auto it = m_pages.cbegin(); it != m_pages.cend(); ++it) {
        if (url.startsWith(it.key()) && (!best || it.key().size() > best->size()))
            best = &it.key();
    }
    if (best)
        return m_pages.value(*best);
    FakePage missing;
    missing.title = u"404"_s;
    missing.bodyHtml = u"Not found"_s;
    return missing;
}

QStringList FakeWeb::requestedUrls() const
{
    QStringList urls;
    for (const FakeRequest &request : m_requests)
        urls.append(request.url);
    return urls;
}
