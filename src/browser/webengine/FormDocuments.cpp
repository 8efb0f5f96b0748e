// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "browser/webengine/FormDocuments.h"

#include <QUrl>

QString FormDocuments::keyOf(const QUrl &url)
{
    return QString::fromLatin1(url.adjusted(QUrl::RemoveFragment).toEncoded());
}

void FormDocuments::navigating(const QUrl &url, Arrival arrival)
{
    if (arrival == Arrival::Again)
        return;
    const QString key = keyOf(url);
    m_addresses.removeOne(key);
    if (arrival == Arrival::Otherwise)
        return; // the address now holds what a plain request gives
    m_addresses.append(key);
    if (m_addresses.size() > MostKept)
        m_addresses.removeFirst();
}
