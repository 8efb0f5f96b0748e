// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QString>

// One line of the chat as the player saw it, as the journal keeps it.
struct JournalLine {
    qint64 id = 0;     // the journal's number for it, larger for every later line; 0 until written
    QDateTime time;    // when it appeared (kept to the millisecond)
    QString text;      // the line as shown, whatever characters it holds
    QString character; // the character logged in; empty when not known
    QString city;      // the city server's label; empty when not known
    QString sender;    // the nick that said it; empty for the game's own lines
    bool isPrivate = false;
    QString recipient; // a private line's recipients, ", " between them
    bool ours = false; // said by the program itself (a flooder, the autodoc, a relayed reply)
};
