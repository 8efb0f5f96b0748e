// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

// A line of the chat messages frame, as the game writes it: "Nick: text" for a public line,
// "[Nick] private [To] text" (one "private [..]" for each recipient) for a private one, and
// anything else for the game's own lines.
struct ParsedChatLine {
    QString sender; // empty for the game's own lines
    bool isPrivate = false;
    QStringList recipients; // of a private line, in order
    QString message;        // the text after the sender and the recipients; all of a game line
};

namespace ChatLineParser {

// A nick longer than this is no nick: the text before ": " is then part of a game line.
constexpr int MaxNickLength = 40;

ParsedChatLine parse(const QString &line);

// The recipients of the "private [nick] " prefixes at the start of `text` (as a line is sent),
// and the message after them.
ParsedChatLine parseOutgoing(const QString &text);

} // namespace ChatLineParser
