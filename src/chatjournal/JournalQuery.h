// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDate>
#include <QString>

// What the player looks for in the journal. Every part left empty matches every line.
struct JournalQuery {
    // The search box: words that must all be in the line, in any order; "a phrase" in double
    // quotes whose words must stand together; a nick is a word like any other. Any other
    // character is searched for as text, never read as search syntax.
    QString words;
    bool privateOnly = false;
    QString nick; // lines said by this nick or addressed to it, in any case
    // The days go by each line's own stamp; where the clock was set back across their edge, see
    // JournalSearchStatement.
    QDate from; // the first day, local time; null: from the start
    QDate to;   // the last day, itself included; null: up to now
};
