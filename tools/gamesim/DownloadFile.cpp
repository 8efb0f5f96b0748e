// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DownloadFile.h"

#include "FormQuery.h"

#include <QStringDecoder>

namespace gamesim {

namespace {

constexpr qsizetype kLongestName = 200;

// FNV-1a of the name's UTF-8: files of different names differ from their first byte.
quint64 seedOf(const QString &name)
{
    quint64 hash = 14695981039346656037ULL;
    for (const char c : name.toUtf8()) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    return hash;
}

// Block n of a splitmix64 sequence: no period a download could show, and any block is made on
// its own, so a range or a resumed download starts anywhere.
quint64 block(quint64 seed, quint64 n)
{
    quint64 z = seed + (n + 1) * 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// RFC 5987's attr-char: what a filename* value holds unescaped.
bool isAttrChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           QByteArrayView("!#$&+-.^_`|~").contains(c);
}

} // namespace

DownloadFile::DownloadFile(const QString &name, qint64 size, qint64 bytesPerSecond, qint64 failAt)
    : m_name(name), m_seed(seedOf(name)), m_size(size), m_bytesPerSecond(bytesPerSecond),
      m_failAt(failAt)
{}

void DownloadFile::fill(qint64 offset, char *out, qint64 length) const
{
    qint64 at = offset;
    const qint64 end = offset + length;
    while (at < end) {
        const quint64 value = block(m_seed, quint64(at) / 8);
        for (int byte = int(at % 8); byte < 8 && at < end; ++byte, ++at)
            *out++ = char(value >> (8 * byte));
    }
}

QByteArray DownloadFile::contentDisposition() const
{
    QByteArray fallback;
    for (const char32_t c : m_name.toUcs4())
        fallback.append(c < 0x20 || c > 0x7E || c == '"' || c == '\\' ? '_' : char(c));
    QByteArray value = "attachment; filename=\"" + fallback + '"';
    if (fallback == m_name.toUtf8())
        return value;
    static constexpr char kHex[] = "0123456789ABCDEF";
    value += "; filename*=UTF-8''";
    for (const char c : m_name.toUtf8()) {
        const auto byte = static_cast<unsigned char>(c);
        if (isAttrChar(c))
            value.append(c);
        else
            value.append('%').append(kHex[byte >> 4]).append(kHex[byte & 15]);
    }
    return value;
}

QByteArray DownloadFile::bytes(const QString &name, qint64 offset, qint64 length)
{
    QByteArray out(length, Qt::Uninitialized);
    DownloadFile(name, offset + length).fill(offset, out.data(), length);
    return out;
}

QString DownloadFile::nameOfPath(QByteArrayView escaped)
{
    const QByteArray bytes = FormQuery::percentDecode(escaped, false);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString name = utf8.decode(bytes);
    if (utf8.hasError() || name.isEmpty() || name.size() > kLongestName)
        return QString();
    for (const QChar c : name) {
        if (c == u'/' || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return QString();
    }
    return name;
}

} // namespace gamesim
