// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gamesite/GameUrlText.h"

#include "base/Windows1251.h"

#include <QByteArray>

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

// Whether text[at] starts an escape: "%" and two hex digits, all within the text.
bool isEscapeAt(QStringView text, qsizetype at)
{
    return text[at] == u'%' && at + 2 < text.size() && hexValue(text[at + 1]) >= 0 &&
           hexValue(text[at + 2]) >= 0;
}

bool carriesRaw(char16_t u)
{
    static constexpr QStringView kUnsafe = u" \"#%<>\\^`{|}";
    return u > 0x20 && u < 0x7F && !kUnsafe.contains(QChar(u));
}

void appendEscaped(QByteArray &out, QByteArrayView bytes)
{
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        out.append('%');
        out.append(kHexDigits[byte >> 4]);
        out.append(kHexDigits[byte & 0xF]);
    }
}

// One character, or two for a surrogate pair, which windows-1251 turns into one "?".
qsizetype characterLength(QStringView text, qsizetype at)
{
    const bool pair =
        text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate();
    return pair ? 2 : 1;
}

} // namespace

QUrl GameUrlText::toUrl(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const char16_t u = text[i].unicode();
        if (carriesRaw(u) || isEscapeAt(text, i)) {
            bytes.append(char(u));
            ++i;
            continue;
        }
        const qsizetype length = characterLength(text, i);
        appendEscaped(bytes, Windows1251::encode(text.sliced(i, length)));
        i += length;
    }
    return QUrl::fromEncoded(bytes);
}

QString GameUrlText::encodeValue(QStringView value)
{
    // Qt's default leaves exactly the unreserved characters and writes upper-case hex.
    return QString::fromLatin1(Windows1251::encode(value).toPercentEncoding());
}

QString GameUrlText::encodePath(QStringView path)
{
    return QString::fromLatin1(Windows1251::encode(path).toPercentEncoding("/"));
}

QString GameUrlText::decodeValue(QStringView encoded)
{
    QByteArray bytes;
    bytes.reserve(encoded.size());
    qsizetype i = 0;
    while (i < encoded.size()) {
        if (isEscapeAt(encoded, i)) {
            bytes.append(char(hexValue(encoded[i + 1]) * 16 + hexValue(encoded[i + 2])));
            i += 3;
            continue;
        }
        const qsizetype length = characterLength(encoded, i);
        bytes.append(Windows1251::encode(encoded.sliced(i, length)));
        i += length;
    }
    return Windows1251::decode(bytes);
}
