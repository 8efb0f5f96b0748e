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
    // Says `count` public lines of kPresetSpeaker, numbered from 1: "Запись N", and every tenth
    // "Запись N: дракон", so that a search of the chat frame has a known count of hits.
    void sayPresetLines(int count);
    static QString presetText(int number);
    static inline const QString kPresetSpeaker = QStringLiteral("Летописец");
    QStringList messages() const { return m_messages; }
    QList<ChatLine> lines() const { return m_lines; }

    // The id of the newest line; the one before the first line's while none was said, so that
    // "after the newest" is every line to come.
    qint64 newestId() const { return kFirstId + m_lines.size() - 1; }
    // The lines `nick` sees, in order: every public line, and the private lines said by or to
    // `nick`. Nicks compare without case, as the game's do.
    QList<Said> seenBy(const QString &nick) const;
    // The lines `nick` sees that came after the line `afterId`, leaving out the ones `nick` said:
    // the game's answer to their send has shown those already.
    QList<Said> newsFor(const QString &nick, qint64 afterId) const;
    static bool isSeenBy(const ChatLine &line, const QString &nick);

    // The speaker's text split into its leading "private [nick] " prefixes and the message.
    static ChatLine parse(const QString &speaker, const QString &text);

private:
    static constexpr qint64 kFirstId = 10000001;

    Said said(qsizetype index) const;

    // Line i has the id kFirstId + i.
    QStringList m_messages;
    QList<ChatLine> m_lines;
};

} // namespace gamesim
