// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Cp1251.h"

#include <QStringDecoder>

#include <array>

namespace gamesim {

namespace {

constexpr auto kName = "windows-1251";
constexpr char16_t kReplacement = u'?';

// Which UTF-16 units the code page holds, taken from the converter itself: every byte that
// decodes to one real character makes that character encodable.
// The code page as a table from UTF-16 unit to byte, read once from Qt's converter: encoding
// is then one lookup a character, which keeps big pages of the world quick to serve.
class Table {
public:
    Table()
    {
        QStringDecoder decoder(kName);
        for (int byte = 0; byte < 256; ++byte) {
            const char c = char(byte);
            const QString unit = decoder.decode(QByteArrayView(&c, 1));
            if (unit.size() == 1 && unit[0] != QChar::ReplacementCharacter) {
                m_held[unit[0].unicode()] = true;
                m_byte[unit[0].unicode()] = c;
            }
        }
    }

    bool holds(char16_t unit) const { return m_held[unit]; }
    char byte(char16_t unit) const { return m_held[unit] ? m_byte[unit] : char(kReplacement); }

private:
    std::array<bool, 0x10000> m_held{};
    std::array<char, 0x10000> m_byte{};
};

const Table &table()
{
    static const Table codePage;
    return codePage;
}

} // namespace

bool Cp1251::holds(QChar unit)
{
    return table().holds(unit.unicode());
}

QByteArray Cp1251::encode(QStringView text)
{
    const Table &codePage = table();
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char *out = bytes.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text[i];
        if (unit.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        *out++ = codePage.byte(unit.unicode());
    }
    bytes.truncate(out - bytes.data());
    return bytes;
}

QString Cp1251::decode(QByteArrayView bytes)
{
    QStringDecoder decoder(kName);
    return decoder.decode(bytes);
}

} // namespace gamesim
