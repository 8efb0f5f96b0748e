// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The chat journal's store over a journal of many chat-like lines: the rate of writing them in
// batches of 1000, the size on disk against the raw text, the time to open it, and the first
// page (100 lines) of a word search through the full-text index against the same page read by a
// plain "text LIKE '%word%'" scan of the same table, for rare and common words; then the first
// page as the panel reads it (201 lines) for every combination of the panel's filters (words or
// a phrase, a nick, private lines only, the first day, the last day), each with the plan SQLite
// follows for it (read in order, or gathered and sorted); medians.
// Usage: bench-chat-journal [lines]   (default 1,000,000; builds in a temporary folder)
#include "chatjournal/JournalStore.h"

#include "BenchChatLines.h"
#include "BenchFigure.h"
#include "BenchTiming.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using BenchTiming::median;
using BenchTiming::milliseconds;

namespace {

constexpr int BatchSize = 1000;
constexpr int PageSize = 100;
// As the panel reads a page: 200 lines, and one more that tells whether another page follows.
constexpr int PanelPage = 201;
constexpr int QueriesOfEachKind = 25;

qint64 sizeOnDisk(const QString &path)
{
    return QFileInfo(path).size() + QFileInfo(path + u"-wal"_s).size();
}

JournalQuery wordQuery(const QString &word)
{
    JournalQuery query;
    query.words = word;
    return query;
}

// A combination of the panel's filters: what its search box holds, and which of the other
// filters are set.
struct Combination {
    enum Box {
        Empty,
        Word,
        Phrase,
    };
    Box box = Empty;
    bool nick = false;
    bool privateOnly = false;
    bool from = false;
    bool to = false;

    QString name() const
    {
        QStringList parts;
        if (box == Word)
            parts.append(u"word"_s);
        if (box == Phrase)
            parts.append(u"phrase"_s);
        if (nick)
            parts.append(u"nick"_s);
        if (privateOnly)
            parts.append(u"private"_s);
        if (from)
            parts.append(u"from"_s);
        if (to)
            parts.append(u"to"_s);
        return parts.isEmpty() ? u"no filter"_s : parts.join(u" + "_s);
    }

    // The combination's `sample`th query, its values taken in turn from the lists given: a
    // common word and a rare one in turn, a phrase that some line holds, a nick, and days
    // within the journal's 90 (one to twenty of them when both ends are set).
    JournalQuery query(int sample, const QStringList &common, const QStringList &rare,
                       const BenchChatLines &lines) const
    {
        JournalQuery query;
        if (box == Word)
            query.words = sample % 2 ? rare.value(sample, common.at(0)) : common.at(sample);
        if (box == Phrase) {
            const QStringList &phrases = lines.phrases();
            query.words = u'"' + phrases.at(sample % phrases.size()) + u'"';
        }
        if (nick)
            query.nick = lines.nickList().at(sample * 7 % lines.nickList().size());
        query.privateOnly = privateOnly;
        const QDate today = QDate::currentDate();
        const QDate first = today.addDays(-(85 - sample * 3 % 80));
        if (from)
            query.from = first;
        if (to)
            query.to = std::min(today, first.addDays(sample * 7 % 20));
        return query;
    }
};

QList<Combination> everyCombination()
{
    QList<Combination> all;
    for (const Combination::Box box : {Combination::Empty, Combination::Word, Combination::Phrase})
        for (int flags = 0; flags < 16; ++flags)
            all.append(
                {box, (flags & 1) != 0, (flags & 2) != 0, (flags & 4) != 0, (flags & 8) != 0});
    return all;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const qint64 lineCount = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 1000000;
    QTextStream out(stdout);
    QTemporaryDir dir;
    if (lineCount < BatchSize || !dir.isValid()) {
        out << "usage: bench-chat-journal [lines, at least " << BatchSize << "]" << Qt::endl;
        return 1;
    }
    const QString path = dir.filePath(u"chat.sqlite"_s);

    BenchChatLines maker(lineCount);
    double writeMs = 0;
    {
        JournalStore store(path);
        if (const Status opened = store.open(); !opened.ok()) {
            out << opened.error() << Qt::endl;
            return 1;
        }
        for (qint64 written = 0; written < lineCount; written += BatchSize) {
            QList<JournalLine> batch;
            for (int i = 0; i < BatchSize && written + i < lineCount; ++i)
                batch.append(maker.next());
            QElapsedTimer timer;
            timer.start();
            const Status inserted = store.insert(batch);
            writeMs += milliseconds(timer);
            if (!inserted.ok()) {
                out << inserted.error() << Qt::endl;
                return 1;
            }
        }
    } // closing the last connection checkpoints the log into the file
    const qint64 bytes = sizeOnDisk(path);

    JournalStore store(path);
    QElapsedTimer openTimer;
    openTimer.start();
    if (const Status opened = store.open(); !opened.ok()) {
        out << opened.error() << Qt::endl;
        return 1;
    }
    const double openMs = milliseconds(openTimer);

    // The reference: the same first page read by scanning the same table's text.
    QSqlDatabase scan = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"scan"_s);
    scan.setDatabaseName(path);
    if (!scan.open()) {
        out << scan.lastError().text() << Qt::endl;
        return 1;
    }
    QSqlQuery like(scan);
    like.setForwardOnly(true);
    if (!like.prepare(u"SELECT id, time, text, character, city, sender, private, recipient, ours"
                      " FROM lines WHERE text LIKE ? ORDER BY id DESC LIMIT ?"_s)) {
        out << like.lastError().text() << Qt::endl;
        return 1;
    }

    // Common words from the head of the vocabulary, rare ones from its tail that occur at all.
    QStringList common, rare;
    const QStringList &words = maker.words();
    for (int rank = 0; common.size() < QueriesOfEachKind; rank += 3)
        common.append(words.at(rank));
    for (int rank = BenchChatLines::VocabularySize - 1;
         rank >= 0 && rare.size() < QueriesOfEachKind; rank -= 7) {
        if (!store.search(wordQuery(words.at(rank)), 0, 1).value().isEmpty())
            rare.append(words.at(rank));
    }

    QList<double> searchCommon, searchRare, scanCommon, scanRare;
    qint64 found = 0;
    const auto measure = [&](const QString &word, QList<double> &searchTimes,
                             QList<double> &scanTimes) {
        QElapsedTimer timer;
        timer.start();
        found += store.search(wordQuery(word), 0, PageSize).value().size();
        searchTimes.append(milliseconds(timer));

        timer.start();
        like.bindValue(0, u'%' + word + u'%');
        like.bindValue(1, PageSize);
        like.exec();
        while (like.next())
            ++found;
        like.finish();
        scanTimes.append(milliseconds(timer));
    };
    for (const QString &word : std::as_const(common)) // warm-up: the page cache, both ways
        found += store.search(wordQuery(word), 0, PageSize).value().size();
    for (int i = 0; i < QueriesOfEachKind; ++i) {
        measure(common.at(i), searchCommon, scanCommon);
        measure(rare.value(i, common.at(i)), searchRare, scanRare);
    }

    // The nick filter alone: a nick's lines said or addressed to it, first page.
    QList<double> nickTimes;
    for (int i = 0; i < QueriesOfEachKind; ++i) {
        JournalQuery query;
        query.nick = maker.nickList().at(i * 7).toLower();
        QElapsedTimer timer;
        timer.start();
        found += store.search(query, 0, PageSize).value().size();
        nickTimes.append(milliseconds(timer));
    }

    // Every combination of the panel's filters: the first page as the panel reads it.
    struct CombinationTimes {
        QString name;
        double median = 0;
        double slowest = 0;
        bool sorted = false; // the plan gathers the lines and sorts them
    };
    QList<CombinationTimes> combinationTimes;
    const QList<Combination> combinations = everyCombination();
    for (const Combination &combination : combinations) // warm-up: the page cache
        found +=
            store.search(combination.query(0, common, rare, maker), 0, PanelPage).value().size();
    for (const Combination &combination : combinations) {
        CombinationTimes times{combination.name()};
        const Result<QStringList> plan =
            store.searchPlan(combination.query(0, common, rare, maker), 0, PanelPage);
        times.sorted = !plan.ok() || plan.value().join(u'\n').contains(u"TEMP B-TREE"_s);
        QList<double> samples;
        for (int i = 0; i < QueriesOfEachKind; ++i) {
            const JournalQuery query = combination.query(i, common, rare, maker);
            QElapsedTimer timer;
            timer.start();
            found += store.search(query, 0, PanelPage).value().size();
            samples.append(milliseconds(timer));
        }
        times.median = median(samples);
        times.slowest = *std::max_element(samples.cbegin(), samples.cend());
        combinationTimes.append(times);
    }

    const QList<double> searchAll = searchCommon + searchRare;
    const QList<double> scanAll = scanCommon + scanRare;
    const double linesPerSecond = double(lineCount) / (writeMs / 1000);
    const double perMillion = 1e6 / double(lineCount) / (1024.0 * 1024.0);
    const double journalMiB = double(bytes) * perMillion;
    const double rawMiB = double(maker.rawBytes()) * perMillion;

    out.setRealNumberNotation(QTextStream::FixedNotation);
    out.setRealNumberPrecision(2);
    out << "Journal of " << lineCount << " lines (" << rare.size() << " rare and " << common.size()
        << " common words): written at " << linesPerSecond << " lines/s in batches of " << BatchSize
        << ", " << double(bytes) / (1024 * 1024) << " MiB on disk for "
        << double(maker.rawBytes()) / (1024 * 1024) << " MiB of text, opened in " << openMs
        << " ms; first " << PageSize << " results, median: search " << median(searchAll)
        << " ms (rare " << median(searchRare) << ", common " << median(searchCommon)
        << "), LIKE scan " << median(scanAll) << " ms (rare " << median(scanRare) << ", common "
        << median(scanCommon) << "), nick filter " << median(nickTimes) << " ms" << Qt::endl;

    using BenchFigure::number;
    const auto ms = [](double value) { return number(value, 2) + u" ms"_s; };
    BenchFigure::print(out, u"journal search median / LIKE scan"_s, ms(median(searchAll)),
                       ms(median(scanAll)), median(searchAll) / median(scanAll), u"< 20 ms"_s,
                       BenchFigure::met(median(searchAll) < 20));
    BenchFigure::print(out, u"journal search rare words / LIKE scan"_s, ms(median(searchRare)),
                       ms(median(scanRare)), median(searchRare) / median(scanRare), u"-"_s, "-");
    BenchFigure::print(out, u"journal search common words / LIKE scan"_s, ms(median(searchCommon)),
                       ms(median(scanCommon)), median(searchCommon) / median(scanCommon), u"-"_s,
                       "-");
    BenchFigure::print(out, u"journal nick filter median"_s, ms(median(nickTimes)), u"-"_s, 0,
                       u"-"_s, "-");
    BenchFigure::print(out, u"journal write rate"_s, number(linesPerSecond, 0) + u" lines/s"_s,
                       u"-"_s, 0, u"-"_s, "-");
    BenchFigure::print(out, u"journal size per 1M lines / raw text"_s,
                       number(journalMiB, 1) + u" MiB"_s, number(rawMiB, 1) + u" MiB"_s,
                       journalMiB / rawMiB, u"-"_s, "-");
    BenchFigure::print(out, u"journal open"_s, ms(openMs), u"-"_s, 0, u"-"_s, "-");
    for (const CombinationTimes &times : std::as_const(combinationTimes)) {
        out << "first " << PanelPage << " lines, " << times.name << ": median " << times.median
            << " ms, slowest " << times.slowest << " ms, "
            << (times.sorted ? "gathered and sorted" : "read in order") << Qt::endl;
    }
    for (const CombinationTimes &times : std::as_const(combinationTimes)) {
        BenchFigure::print(out, u"journal first page: "_s + times.name, ms(times.median), u"-"_s, 0,
                           u"< 20 ms"_s, BenchFigure::met(times.median < 20 && !times.sorted));
    }
    return found > 0 ? 0 : 1;
}
