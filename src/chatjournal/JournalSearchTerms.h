// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

// The search box as the journal reads it: bare words and "quoted phrases" (a quote left open
// takes the rest of the box), every one of which must be in the line. A term holding a letter or
// a digit is looked up in the full-text index as a quoted string, so no character typed is ever
// read as query syntax; a term of signs alone (":)", "!!!", "&&"), which the index does not keep,
// is looked for in the text as it is.
struct JournalSearchTerms {
    // The full-text query: the indexed terms, each a quoted string, all required; empty: none.
    QString match;
    // The terms of signs alone, each to be found in the text as typed.
    QStringList plainTexts;

    bool isEmpty() const { return match.isEmpty() && plainTexts.isEmpty(); }

    static JournalSearchTerms fromSearchBox(const QString &box);
    // The words and phrases of the box, in the order typed, phrases without their quotes.
    static QStringList split(const QString &box);
};
