// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chatjournal/JournalSearchTerms.h"

#include "chatjournal/JournalText.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// Whether the index keeps `c`. Its tokenizer (unicode61) keeps the letters and digits of Unicode
// 6.1, where these New Tai Lue and Vedic signs were marks; later versions made them letters, so a
// term of them alone would ask the index for no word at all and find nothing.
bool isIndexedCharacter(char32_t c)
{
    const bool markIn61 =
        (c >= 0x19B0 && c <= 0x19C0) || c == 0x19C8 || c == 0x19C9 || c == 0x1CF2 || c == 0x1CF3;
    return QChar::isLetterOrNumber(c) && !markIn61;
}

// Whether the index keeps anything of `term`: its tokenizer keeps letters and digits only.
bool isIndexed(const QString &term)
{
    const QList<uint> codePoints = term.toUcs4();
    return std::any_of(codePoints.cbegin(), codePoints.cend(),
                       [](uint c) { return isIndexedCharacter(char32_t(c)); });
}

// An FTS5 string: inside double quotes only a double quote means anything, and doubling it
// makes it plain. A NUL would end the query text early; to the tokenizer it is a separator.
QString quoted(QString term)
{
    term.replace(u'"', u"\"\""_s).replace(QChar(0), u' ');
    return u'"' + term + u'"';
}

} // namespace

// Words apart from blanks and "phrases" apart from everything, in the order typed.
QStringList JournalSearchTerms::split(const QString &box)
{
    QStringList terms;
    QString word;
    const auto endWord = [&] {
        if (!word.isEmpty())
            terms.append(word);
        word.clear();
    };
    for (qsizetype at = 0; at < box.size(); ++at) {
        const QChar c = box.at(at);
        if (c == u'"') {
            endWord();
            qsizetype close = box.indexOf(u'"', at + 1);
            if (close < 0)
                close = box.size();
            const QString phrase = box.mid(at + 1, close - at - 1);
            if (!phrase.trimmed().isEmpty())
                terms.append(phrase);
            at = close;
        } else if (c.isSpace()) {
            endWord();
        } else {
            word += c;
        }
    }
    endWord();
    return terms;
}

JournalSearchTerms JournalSearchTerms::fromSearchBox(const QString &box)
{
    JournalSearchTerms terms;
    QStringList indexed;
    for (const QString &term : split(JournalText::storable(box))) {
        if (isIndexed(term))
            indexed.append(quoted(term));
        else
            terms.plainTexts.append(term);
    }
    terms.match = indexed.join(u' ');
    return terms;
}
