// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Cp1251.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <array>

namespace gamesim {

namespace {

constexpr auto kName = "windows-1251";
constexpr char16_t kReplacement = u'?';

// Which UTF-16 units the code page holds, taken from the converter itself: every byte that
// decodes to one real character makes that character encodable.
class Holdable {
public:
    Holdable()
    {
        QStringDecoder decoder(kName);
        for (int byte = 0; byte < 256; ++byte) {
            const char c = char(byte);
            const QString unit = decoder.decode(QByteArrayView(&c, 1));
            if (unit.size() == 1 && unit[0] != QChar::ReplacementCharacter)
                m_units[unit[0].unicode()] = true;
        }
    }

    bool holds(char16_t unit) const { return m_units[unit]; }

private:
    std::array<bool, 0x10000> m_units{};
};

const Holdable &holdable()
{
    static const Holdable table;
    return table;
}

} // namespace

bool Cp1251::holds(QChar unit)
{
    return holdable().holds(unit.unicode());
}

QByteArray Cp1251::encode(QStringView text)
{
    QString safe;
    safe.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text[i];
        if (unit.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
            safe.append(QChar(kReplacement));
        } else {
            safe.append(holds(unit) ? unit : QChar(kReplacement));
        }
    }
    QStringEncoder encoder(kName);
    return encoder.encode(safe);
}

QString Cp1251::decode(QByteArrayView bytes)
{
    QStringDecoder decoder(kName);
    return decoder.decode(bytes);
}

} // namespace gamesim
