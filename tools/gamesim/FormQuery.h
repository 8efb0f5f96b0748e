// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>
#include <QString>

namespace gamesim {

// The fields of a query or of a form-encoded body ("a=1&b&c=%C0+x"), decoded as a form
// submitted from a windows-1251 page: "+" is a blank, "%XX" a byte, bytes are windows-1251.
// A "%" without two hex digits after it stays as it is.
class FormQuery {
public:
    explicit FormQuery(QByteArrayView raw);

    bool has(QByteArrayView name) const;
    QString value(QByteArrayView name) const;  // empty when missing
    QByteArray raw(QByteArrayView name) const; // the value as it stands, escapes kept
    // The value as a page's own script or a test sends it, UTF-8, or as a form of a
    // windows-1251 page sends it: bytes that are valid UTF-8 are read as UTF-8, which Cyrillic
    // windows-1251 almost never is (its small letters are bytes a UTF-8 sequence cannot hold).
    QString utf8OrWindows1251(QByteArrayView name) const;
    QByteArray firstName() const; // "msgs" for "msgs&x=1"; empty for none

    static QByteArray percentDecode(QByteArrayView raw, bool plusIsBlank);
    static QString decode(QByteArrayView raw);
    // Every byte but A-Z a-z 0-9 and "-._~" as %XX of its windows-1251 byte.
    static QByteArray encode(QStringView text);

private:
    QList<QPair<QByteArray, QByteArray>> m_fields; // raw name, raw value
};

} // namespace gamesim
