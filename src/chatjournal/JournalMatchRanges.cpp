// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chatjournal/JournalMatchRanges.h"

#include "chatjournal/JournalSearchTerms.h"

#include <QStringList>

#include <algorithm>

QList<std::pair<qsizetype, qsizetype>> journalMatchRanges(const QString &text,
                                                          const QString &searchBox)
{
    QList<std::pair<qsizetype, qsizetype>> found;
    for (const QString &typed : JournalSearchTerms::split(searchBox)) {
        // The journal finds a phrase's words standing together, whatever blanks the box had
        // between them; the text holds them with one blank as a rule.
        const QString term = typed.simplified();
        // One step at a time, not past the match: "aa" in "aaa" stands at 0 and at 1.
        for (qsizetype at = text.indexOf(term, 0, Qt::CaseInsensitive); at >= 0;
             at = text.indexOf(term, at + 1, Qt::CaseInsensitive))
            found.append({at, term.size()});
    }
    std::sort(found.begin(), found.end());

    QList<std::pair<qsizetype, qsizetype>> merged;
    for (const auto &[start, length] : std::as_const(found)) {
        if (!merged.isEmpty() && start < merged.last().first + merged.last().second) {
            auto &last = merged.last();
            last.second = std::max(last.first + last.second, start + length) - last.first;
        } else {
            merged.append({start, length});
        }
    }
    return merged;
}
