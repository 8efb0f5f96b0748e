// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FormQuery.h"

#include "Cp1251.h"

#include <QStringDecoder>

namespace gamesim {

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isUnreserved(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

} // namespace

FormQuery::FormQuery(QByteArrayView raw)
{
    for (const QByteArray &field : raw.toByteArray().split('&')) {
        if (field.isEmpty())
            continue;
        const qsizetype equals = field.indexOf('=');
        if (equals < 0)
            m_fields.append({field, QByteArray()});
        else
            m_fields.append({field.first(equals), field.sliced(equals + 1)});
    }
}

bool FormQuery::has(QByteArrayView name) const
{
    for (const auto &field : m_fields) {
        if (field.first == name)
            return true;
    }
    return false;
}

QString FormQuery::value(QByteArrayView name) const
{
    return decode(raw(name));
}

QByteArray FormQuery::raw(QByteArrayView name) const
{
    for (const auto &field : m_fields) {
        if (field.first == name)
            return field.second;
    }
    return QByteArray();
}

QByteArray FormQuery::firstName() const
{
    return m_fields.isEmpty() ? QByteArray() : m_fields.first().first;
}

QByteArray FormQuery::percentDecode(QByteArrayView raw, bool plusIsBlank)
{
    QByteArray bytes;
    bytes.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '%' && i + 2 < raw.size() && hexValue(raw[i + 1]) >= 0 &&
            hexValue(raw[i + 2]) >= 0) {
            bytes.append(char(hexValue(raw[i + 1]) * 16 + hexValue(raw[i + 2])));
            i += 2;
        } else if (c == '+' && plusIsBlank) {
            bytes.append(' ');
        } else {
            bytes.append(c);
        }
    }
    return bytes;
}

QString FormQuery::utf8OrWindows1251(QByteArrayView name) const
{
    const QByteArray bytes = percentDecode(raw(name), true);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? Cp1251::decode(bytes) : text;
}

QString FormQuery::decode(QByteArrayView raw)
{
    return Cp1251::decode(percentDecode(raw, true));
}

QByteArray FormQuery::encode(QStringView text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    QByteArray out;
    for (const char c : Cp1251::encode(text)) {
        if (isUnreserved(c)) {
            out.append(c);
        } else {
            const auto byte = static_cast<unsigned char>(c);
            out.append('%').append(kHex[byte >> 4]).append(kHex[byte & 15]);
        }
    }
    return out;
}

} // namespace gamesim
