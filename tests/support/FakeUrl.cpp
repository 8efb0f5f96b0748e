// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/FakeUrl.h"

#include "base/Windows1251.h"

using namespace Qt::Literals::StringLiterals;

namespace {

void appendPercent(QByteArray &out, uchar byte)
{
    static const char hex[] = "0123456789ABCDEF";
    out += '%';
    out += hex[byte >> 4];
    out += hex[byte & 0xF];
}

// Calls `each(codePoint, bytes)` for every character of `text` with its windows-1251 bytes; a
// character the code page lacks comes as a numeric character reference, as browsers send it.
template <typename Each>
void forEachCharacter(QStringView text, Each each)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t code = text[i].unicode();
        qsizetype length = 1;
        if (QChar::isHighSurrogate(code) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text[i + 1].unicode())) {
            code = QChar::surrogateToUcs4(text[i], text[i + 1]);
            length = 2;
        } else if (QChar::isSurrogate(code)) {
            code = 0xFFFD;
        }
        QByteArray bytes;
        if (code < 0x80) {
            bytes = QByteArray(1, char(code));
        } else {
            // Our codec writes "?" for what the code page lacks; no other character becomes "?".
            if (code != 0xFFFD)
                bytes = Windows1251::encode(text.mid(i, length));
            if (bytes.isEmpty() || bytes == "?")
                bytes = "&#" + QByteArray::number(quint32(code)) + ';';
        }
        each(code, bytes);
        i += length - 1;
    }
}

// The query of a URL a page's script assigns: ASCII as the URL parser escapes it in a query,
// everything else as escaped windows-1251 bytes.
QByteArray encodeQuery(QStringView query)
{
    QByteArray out;
    forEachCharacter(query, [&out](char32_t code, const QByteArray &bytes) {
        if (code < 0x80) {
            if (code <= 0x20 || code == 0x7F || code == '"' || code == '<' || code == '>')
                appendPercent(out, uchar(code));
            else
                out += char(code);
            return;
        }
        for (char byte : bytes) {
            if (uchar(byte) >= 0x80 || byte == '&' || byte == '#' || byte == ';')
                appendPercent(out, uchar(byte));
            else
                out += byte;
        }
    });
    return out;
}

// As the URL parser takes an address: tabs and line breaks dropped, the ends trimmed of spaces
// and control characters (but not of other white space such as U+00A0).
QString stripped(const QString &reference)
{
    QString text = reference;
    text.remove(u'\t').remove(u'\n').remove(u'\r');
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

QString FakeUrl::resolve(const QString &base, const QString &reference)
{
    QString text = stripped(reference);
    QString fragment;
    if (const qsizetype hash = text.indexOf(u'#'); hash >= 0) {
        fragment = QString::fromLatin1(QUrl(text.mid(hash), QUrl::TolerantMode).toEncoded());
        text.truncate(hash);
    }
    const QUrl baseUrl = QUrl::fromEncoded(base.toLatin1());
    const qsizetype mark = text.indexOf(u'?');
    if (mark < 0)
        return encoded(baseUrl.resolved(QUrl(text, QUrl::TolerantMode))) + fragment;
    // Resolved with a stand-in query, so that "?x" keeps the base's path and drops its query;
    // the query is encoded here because QUrl would write it in UTF-8.
    const QUrl resolved = baseUrl.resolved(QUrl(text.left(mark) + u"?q"_s, QUrl::TolerantMode));
    return withoutQuery(encoded(resolved)) + u'?' +
           QString::fromLatin1(encodeQuery(QStringView(text).mid(mark + 1))) + fragment;
}

QString FakeUrl::encoded(QUrl url)
{
    if ((url.scheme() == u"http"_s || url.scheme() == u"https"_s) && url.path().isEmpty())
        url.setPath(u"/"_s);
    return QString::fromLatin1(url.toEncoded());
}

QString FakeUrl::withoutQuery(const QString &encodedUrl)
{
    qsizetype end = encodedUrl.indexOf(u'#');
    const qsizetype mark = encodedUrl.indexOf(u'?');
    if (mark >= 0 && (end < 0 || mark < end))
        end = mark;
    return end < 0 ? encodedUrl : encodedUrl.left(end);
}

QByteArray FakeUrl::formEncode(QStringView text)
{
    QByteArray out;
    forEachCharacter(text, [&out](char32_t, const QByteArray &bytes) {
        for (char byte : bytes) {
            const bool raw = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                             (byte >= '0' && byte <= '9') || byte == '*' || byte == '-' ||
                             byte == '.' || byte == '_';
            if (raw)
                out += byte;
            else if (byte == ' ')
                out += '+';
            else
                appendPercent(out, uchar(byte));
        }
    });
    return out;
}
