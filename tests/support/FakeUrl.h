// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QUrl>

// Addresses and form data as a browser writes them for a windows-1251 page: the path in UTF-8,
// the query and form data in windows-1251, a character the code page lacks as its numeric
// character reference.
class FakeUrl {
public:
    // `reference` resolved against `base` (both may be relative), encoded as such a page's
    // script would send it.
    static QString resolve(const QString &base, const QString &reference);
    // As the URL parser writes an http address: "http://host" has the path "/".
    static QString encoded(QUrl url);
    // An encoded address without its query and fragment.
    static QString withoutQuery(const QString &encodedUrl);
    // application/x-www-form-urlencoded in windows-1251.
    static QByteArray formEncode(QStringView text);
};
