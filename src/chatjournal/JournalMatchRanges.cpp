// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chatjournal/JournalMatchRanges.h"

#include <QStringList>

#include <algorithm>

namespace {

constexpr QChar kQuote = u'"';

// The words and phrases of the box, in the order written. A quote ends the word before it.
QStringList searchTerms(const QString &searchBox)
{
    QStringList terms;
    QString word;
    auto endWord = [&terms, &word] {
        if (!word.isEmpty())
            terms.append(std::exchange(word, QString()));
    };
    for (qsizetype at = 0; at < searchBox.size(); ++at) {
        const QChar c = searchBox.at(at);
        if (c == kQuote) {
            endWord();
            const qsizetype close = searchBox.indexOf(kQuote, at + 1);
            const qsizetype end = close < 0 ? searchBox.size() : close;
            // The journal finds a phrase's words standing together, whatever blanks the box
            // had between them; the text holds them with one blank as a rule.
            const QString phrase = searchBox.sliced(at + 1, end - at - 1).simplified();
            if (!phrase.isEmpty())
                terms.append(phrase);
            at = end; // the closing quote, or the end
        } else if (c.isSpace()) {
            endWord();
        } else {
            word.append(c);
        }
    }
    endWord();
    return terms;
}

} // namespace

QList<std::pair<qsizetype, qsizetype>> journalMatchRanges(const QString &text,
                                                          const QString &searchBox)
{
    QList<std::pair<qsizetype, qsizetype>> found;
    for (const QString &term : searchTerms(searchBox)) {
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
