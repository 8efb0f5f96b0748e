// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ChatLine.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace gamesim {

// The common chat: every line said, as received and as HTML ready for the chat frame.
class ChatLog {
public:
    struct Said {
        QString id; // eight digits, larger for every later line
        // "<nick>: <text>", or "[<nick>] private [<to>] <message>" for a private line;
        // escaped, one line, no "'" or "\" left
        QString html;
    };

    Said say(const QString &nick, const QString &text);
    QStringList messages() const { return m_messages; }
    QList<ChatLine> lines() const { return m_lines; }

    // The speaker's text split into its leading "private [nick] " prefixes and the message.
    static ChatLine parse(const QString &speaker, const QString &text);

private:
    QStringList m_messages;
    QList<ChatLine> m_lines;
    int m_nextId = 10000001;
};

} // namespace gamesim
