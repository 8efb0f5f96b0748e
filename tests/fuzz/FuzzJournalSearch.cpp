// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The journal's search box over arbitrary text, read both as UTF-8 and as windows-1251: every
// term typed reaches the full-text index as a quoted string and as nothing else, or goes to the
// text search as typed; a line holding the box's own text is found by the box, and an empty line
// only by a box without terms; the ranges a view marks lie inside the line's text, in order and
// apart, and cover exactly the places where a term stands.
#include "base/Windows1251.h"
#include "chatjournal/JournalMatchRanges.h"
#include "chatjournal/JournalSearchTerms.h"
#include "chatjournal/JournalStore.h"
#include "chatjournal/JournalText.h"

#include "FuzzCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// The strings of a full-text query made of quoted strings alone, one blank between them, with
// their quotes taken off; none when the query holds anything else.
std::optional<QStringList> quotedStrings(const QString &match)
{
    QStringList strings;
    qsizetype at = 0;
    while (at < match.size()) {
        if (!strings.isEmpty() && match[at++] != u' ')
            return std::nullopt;
        if (at >= match.size() || match[at++] != u'"')
            return std::nullopt;
        QString string;
        for (;;) {
            if (at >= match.size())
                return std::nullopt;
            if (match[at] == u'"') {
                if (at + 1 < match.size() && match[at + 1] == u'"') {
                    string += u'"';
                    at += 2;
                    continue;
                }
                ++at;
                break;
            }
            string += match[at++];
        }
        strings.append(string);
    }
    return strings;
}

void checkTerms(const QString &box)
{
    const JournalSearchTerms terms = JournalSearchTerms::fromSearchBox(box);
    const QString storable = JournalText::storable(box);
    const QStringList typed = JournalSearchTerms::split(storable);

    // The terms stand in the box in the order typed, none empty, none holding a quote.
    qsizetype from = 0;
    for (const QString &term : typed) {
        check(!term.isEmpty() && !term.contains(u'"'));
        const qsizetype at = storable.indexOf(term, from);
        check(at >= from);
        from = at + term.size();
    }

    // No character typed can be query syntax: the query is quoted strings and nothing else.
    check(!terms.match.contains(QChar(0)));
    const std::optional<QStringList> indexed = quotedStrings(terms.match);
    check(indexed.has_value());
    // Each term goes one way, in the order typed: to the index (a NUL as a blank) or as typed.
    qsizetype inIndex = 0;
    qsizetype asTyped = 0;
    for (const QString &term : typed) {
        const QString quoted = QString(term).replace(QChar(0), u' ');
        if (inIndex < indexed->size() && indexed->at(inIndex) == quoted) {
            ++inIndex;
        } else {
            check(asTyped < terms.plainTexts.size() && terms.plainTexts.at(asTyped) == term);
            ++asTyped;
        }
    }
    check(inIndex == indexed->size() && asTyped == terms.plainTexts.size());
    check(terms.isEmpty() == typed.isEmpty());
}

// The journal as the program keeps it, in a directory of its own for the whole run; in memory
// where there is such a file system, as the journal syncs its checkpoints to the disk.
JournalStore &store()
{
    static const QString base = QDir(u"/dev/shm"_s).exists() ? u"/dev/shm"_s : QDir::tempPath();
    static QTemporaryDir dir(base + u"/vatrel-fuzz-XXXXXX"_s);
    static const std::unique_ptr<JournalStore> journal = [] {
        auto opened = std::make_unique<JournalStore>(dir.filePath(u"journal.sqlite"_s));
        check(opened->open().ok());
        return opened;
    }();
    return *journal;
}

// What the store finds with the box: the line that is the box itself, and an empty line only
// when the box asks for nothing.
void checkSearch(const QString &box)
{
    JournalStore &journal = store();
    check(journal.clear().ok());
    JournalLine said;
    said.text = box;
    JournalLine empty;
    QList<JournalLine> lines{said, empty};
    check(journal.insert(lines).ok());

    JournalQuery query;
    query.words = box;
    const Result<QList<JournalLine>> found = journal.search(query, 0, 10);
    check(found.ok());
    QList<qint64> ids;
    for (const JournalLine &line : found.value())
        ids.append(line.id);
    if (JournalSearchTerms::fromSearchBox(box).isEmpty())
        check(ids == (QList<qint64>{lines[1].id, lines[0].id}));
    else
        check(ids == QList<qint64>{lines[0].id});
}

// Kept below a few hundred thousand comparisons, so that no input runs slow.
constexpr qsizetype MaxSlowWork = 200'000;

void checkRanges(const QString &text, const QString &box)
{
    const QList<std::pair<qsizetype, qsizetype>> ranges = journalMatchRanges(text, box);
    qsizetype end = 0;
    for (const auto &[start, length] : ranges) {
        check(start >= end && length > 0 && start + length <= text.size());
        end = start + length;
    }

    // The places marked, the slow way: every term compared at every position of the text.
    QStringList terms;
    for (const QString &typed : JournalSearchTerms::split(box))
        terms.append(typed.simplified());
    qsizetype work = 0;
    for (const QString &term : std::as_const(terms))
        work += text.size() * term.size();
    if (work > MaxSlowWork)
        return;
    QList<bool> expected(text.size(), false);
    for (const QString &term : std::as_const(terms)) {
        for (qsizetype at = 0; at + term.size() <= text.size(); ++at) {
            if (QStringView(text).sliced(at, term.size()).compare(term, Qt::CaseInsensitive) == 0)
                std::fill(expected.begin() + at, expected.begin() + at + term.size(), true);
        }
    }
    QList<bool> marked(text.size(), false);
    for (const auto &[start, length] : ranges)
        std::fill(marked.begin() + start, marked.begin() + start + length, true);
    check(marked == expected);
}

void checkAll(QStringView view)
{
    const QString text = view.toString();
    checkTerms(text);
    // The box before the first line break, the line after it; the box over itself too.
    const qsizetype lineBreak = text.indexOf(u'\n');
    if (lineBreak >= 0)
        checkRanges(text.sliced(lineBreak + 1), text.first(lineBreak));
    checkRanges(text, text);
}

} // namespace

// The store's database driver is a plugin: found through the application.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Exact copies, so that AddressSanitizer sees any read past the end.
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString utf8 = QString::fromUtf8(bytes);
    checkAll(QStringView(utf8.constData(), utf8.size()));
    const QString cp1251 = Windows1251::decode(bytes);
    checkAll(QStringView(cp1251.constData(), cp1251.size()));
    // The store on the UTF-8 reading alone, which reaches every character the other one does:
    // it takes most of the time of an input.
    checkSearch(utf8);
    return 0;
}
