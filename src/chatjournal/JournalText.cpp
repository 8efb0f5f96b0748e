// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chatjournal/JournalText.h"

using namespace Qt::Literals::StringLiterals;

namespace {

bool pairedAt(const QString &text, qsizetype at)
{
    const QChar unit = text.at(at);
    if (unit.isHighSurrogate())
        return at + 1 < text.size() && text.at(at + 1).isLowSurrogate();
    return at > 0 && text.at(at - 1).isHighSurrogate();
}

} // namespace

QString JournalText::storable(const QString &text)
{
    // A null string would be bound as SQL's NULL: an empty field is stored as empty text.
    QString result = text.isNull() ? u""_s : text;
    for (qsizetype at = 0; at < result.size(); ++at) {
        if (result.at(at).isSurrogate() && !pairedAt(text, at))
            result[at] = QChar::ReplacementCharacter;
    }
    return result;
}

QString JournalText::nickKey(const QString &nick)
{
    return storable(nick.trimmed()).toLower();
}

QStringList JournalText::recipientKeys(const QString &recipient)
{
    QStringList keys;
    for (const QString &nick : recipient.split(u',')) {
        const QString key = nickKey(nick);
        if (!key.isEmpty() && !keys.contains(key))
            keys.append(key);
    }
    return keys;
}
