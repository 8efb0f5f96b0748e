// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chat/ChatLineParser.h"

#include "chat/PrivatePrefix.h"

using namespace Qt::Literals::StringLiterals;

namespace ChatLineParser {

namespace {

const QString kPrivateOpen = privatePrefixOpening();

bool isNick(QStringView nick)
{
    return !nick.isEmpty() && nick.size() <= MaxNickLength && !nick.contains(u'[') &&
           !nick.contains(u']') && nick.trimmed().size() == nick.size();
}

// Reads the "private [nick]" prefixes from `at`, each followed by one blank; `at` ends past the
// last blank read.
QStringList readPrivatePrefixes(const QString &text, qsizetype &at)
{
    QStringList recipients;
    while (QStringView(text).sliced(at).startsWith(kPrivateOpen)) {
        const qsizetype nick = at + kPrivateOpen.size();
        const qsizetype close = text.indexOf(u']', nick);
        if (close < 0 || !isNick(QStringView(text).sliced(nick, close - nick)))
            break;
        recipients.append(text.sliced(nick, close - nick));
        at = close + 1;
        if (at < text.size() && text.at(at) == u' ')
            ++at;
    }
    return recipients;
}

} // namespace

ParsedChatLine parse(const QString &line)
{
    ParsedChatLine parsed;
    parsed.message = line;
    if (line.startsWith(u'[')) {
        const qsizetype close = line.indexOf(u"] "_s, 1);
        if (close < 0 || !isNick(QStringView(line).sliced(1, close - 1)))
            return parsed;
        qsizetype at = close + 2;
        const QStringList recipients = readPrivatePrefixes(line, at);
        if (recipients.isEmpty())
            return parsed;
        parsed.sender = line.sliced(1, close - 1);
        parsed.isPrivate = true;
        parsed.recipients = recipients;
        parsed.message = line.sliced(at);
        return parsed;
    }
    const qsizetype colon = line.indexOf(u": "_s);
    if (colon < 0 || !isNick(QStringView(line).first(colon)))
        return parsed;
    parsed.sender = line.first(colon);
    parsed.message = line.sliced(colon + 2);
    return parsed;
}

ParsedChatLine parseOutgoing(const QString &text)
{
    ParsedChatLine parsed;
    qsizetype at = 0;
    parsed.recipients = readPrivatePrefixes(text, at);
    parsed.isPrivate = !parsed.recipients.isEmpty();
    parsed.message = text.sliced(at);
    return parsed;
}

} // namespace ChatLineParser
