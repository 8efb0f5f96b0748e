// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The chat journal's store over a journal of many chat-like lines: the rate of writing them in
// batches of 1000, the size on disk against the raw text, the time to open it, and the first
// page (100 lines) of a word search through the full-text index against the same page read by a
// plain "text LIKE '%word%'" scan of the same table, for rare and common words; medians.
// Usage: bench-chat-journal [lines]   (default 1,000,000; builds in a temporary folder)
#include "chatjournal/JournalStore.h"

#include "BenchFigure.h"
#include "BenchTiming.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <random>

using namespace Qt::Literals::StringLiterals;
using BenchTiming::median;
using BenchTiming::milliseconds;

namespace {

constexpr int BatchSize = 1000;
constexpr int PageSize = 100;
constexpr int VocabularySize = 4000;
constexpr int QueriesOfEachKind = 25;

// Words made of syllables, half Russian and half Latin, used with Zipf's frequencies: the first
// words are in most lines, the last ones in a few.
QStringList vocabulary(std::mt19937 &random)
{
    static const QStringList russian = {u"ка"_s,  u"ро"_s,  u"ми"_s,  u"ла"_s, u"то"_s, u"не"_s,
                                        u"пра"_s, u"сво"_s, u"дру"_s, u"жи"_s, u"бе"_s, u"ще"_s,
                                        u"ё"_s,   u"зо"_s,  u"вый"_s, u"ник"_s};
    static const QStringList latin = {u"ka"_s,  u"ro"_s,  u"mi"_s,  u"la"_s, u"to"_s, u"ne"_s,
                                      u"pra"_s, u"sto"_s, u"dru"_s, u"zi"_s, u"be"_s, u"ing"_s,
                                      u"qu"_s,  u"zo"_s,  u"er"_s,  u"ix"_s};
    QStringList words;
    QSet<QString> seen;
    while (words.size() < VocabularySize) {
        const QStringList &syllables = words.size() % 2 ? latin : russian;
        QString word;
        const int length = 1 + int(random() % 4);
        for (int i = 0; i < length; ++i)
            word += syllables.at(int(random() % syllables.size()));
        if (!seen.contains(word)) {
            seen.insert(word);
            words.append(word);
        }
    }
    return words;
}

QStringList nicks(std::mt19937 &random, const QStringList &words)
{
    QStringList nicks;
    for (int i = 0; i < 500; ++i) {
        QString nick = words.at(int(random() % words.size()));
        nick[0] = nick.at(0).toUpper();
        nicks.append(nick + (i % 3 ? u"_"_s + QString::number(i) : QString::number(i)));
    }
    return nicks;
}

class LineMaker {
public:
    explicit LineMaker(qint64 lines)
        : m_random(20260101), m_words(vocabulary(m_random)), m_nicks(nicks(m_random, m_words)),
          m_start(QDateTime::currentMSecsSinceEpoch() - 90LL * 24 * 3600 * 1000),
          m_step(90LL * 24 * 3600 * 1000 / std::max<qint64>(lines, 1))
    {
        QList<double> weights;
        for (int rank = 0; rank < VocabularySize; ++rank)
            weights.append(1.0 / (rank + 1));
        m_rank = std::discrete_distribution<int>(weights.cbegin(), weights.cend());
    }

    const QStringList &words() const { return m_words; }
    const QStringList &nickList() const { return m_nicks; }
    qint64 rawBytes() const { return m_rawBytes; }

    JournalLine next()
    {
        JournalLine line;
        line.time = QDateTime::fromMSecsSinceEpoch(m_start + m_made++ * m_step);
        const int count = 4 + int(m_random() % 11);
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                line.text += (m_random() % 8 == 0) ? u", "_s : u" "_s;
            line.text += m_words.at(m_rank(m_random));
        }
        if (m_random() % 10 == 0)
            line.text += u" :)"_s;
        line.character = u"Персонаж"_s;
        line.city = u"capital"_s;
        if (m_random() % 20 != 0) // the rest: the game's own lines
            line.sender = pickNick();
        if (m_random() % 10 == 0) {
            line.isPrivate = true;
            line.recipient = pickNick();
            if (m_random() % 4 == 0)
                line.recipient += u", "_s + pickNick();
        }
        m_rawBytes += line.text.toUtf8().size();
        return line;
    }

private:
    QString pickNick() { return m_nicks.at(int(m_random() % m_nicks.size())); }

    std::mt19937 m_random;
    QStringList m_words;
    QStringList m_nicks;
    std::discrete_distribution<int> m_rank;
    qint64 m_start;
    qint64 m_step;
    qint64 m_made = 0;
    qint64 m_rawBytes = 0;
};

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

    LineMaker maker(lineCount);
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
    for (int rank = VocabularySize - 1; rank >= 0 && rare.size() < QueriesOfEachKind; rank -= 7) {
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
    return found > 0 ? 0 : 1;
}
