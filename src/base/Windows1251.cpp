// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "base/Windows1251.h"

#include <array>

namespace {

// Unicode of the bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F in order.
constexpr std::array<char16_t, 64> kHighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

constexpr char16_t kCyrillicA = 0x0410;
constexpr char16_t kCyrillicLastYa = 0x044F;
constexpr char kReplacement = '?';

char encodeUnit(char16_t unit)
{
    if (unit < 0x80)
        return char(unit);
    if (unit >= kCyrillicA && unit <= kCyrillicLastYa)
        return char(0xC0 + (unit - kCyrillicA));
    for (std::size_t i = 0; i < kHighHalf.size(); ++i) {
        if (kHighHalf[i] == unit)
            return char(0x80 + i);
    }
    return kReplacement;
}

} // namespace

QByteArray Windows1251::encode(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text[i];
        if (unit.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
            bytes.append(kReplacement);
            continue;
        }
        bytes.append(encodeUnit(unit.unicode()));
    }
    return bytes;
}

bool Windows1251::holds(QStringView text)
{
    return decode(encode(text)) == text;
}

QString Windows1251::decode(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
            *out++ = QChar(char16_t(byte));
        else if (byte < 0xC0)
            *out++ = QChar(kHighHalf[byte - 0x80]);
        else
            *out++ = QChar(char16_t(kCyrillicA + (byte - 0xC0)));
    }
    return text;
}
