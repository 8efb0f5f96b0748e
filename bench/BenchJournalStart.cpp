// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's start with a large chat journal against its start without one: the time from
// starting the process to its main window shown and taking input, measured by bench-bare-engine's
// own child ("start-program": the window built as main() builds it, "usable" once it is exposed
// and the event loop takes events again), once on a configuration holding a journal of 1,000,000
// lines and once on the same configuration without the journal file, taken in turn; medians.
// The journal keeps its lines "всегда", as the player may set it, so nothing is dropped from it
// and every start checks the same file. It is made once, before the starts, through the store's
// own insert in large transactions.
// Usage: bench-journal-start [--starts N] [--lines N]   (15 starts each; 1,000,000 lines)
#include "app/ChatJournalFeature.h"
#include "chatjournal/JournalSettingsFile.h"
#include "chatjournal/JournalStore.h"
#include "gamesim/GameSim.h"
#include "support/WorldConfig.h"

#include "BenchChatLines.h"
#include "BenchChild.h"
#include "BenchFigure.h"
#include "BenchTiming.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

using namespace Qt::Literals::StringLiterals;
using BenchTiming::median;
using BenchTiming::milliseconds;

namespace {

constexpr int BatchSize = 20000;
// The character a configuration of the local world holds.
const WorldConfig::Character kDemo = WorldConfig::defaultCharacters().first();

struct Options {
    // More than bench-bare-engine's 7: the two starts differ by a few percent at most, and a
    // start swings by a tenth from run to run on a machine shared with builds.
    int starts = 15;
    qint64 lines = 1000000;
};

Options optionsOf(const QStringList &arguments)
{
    Options options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--starts"_L1)
            options.starts = qMax(1, arguments.value(++i).toInt());
        else if (arguments[i] == "--lines"_L1)
            options.lines = qMax<qint64>(BatchSize, arguments.value(++i).toLongLong());
    }
    return options;
}

// Writes `count` chat-like lines into a new journal at `path`.
Status makeJournal(const QString &path, qint64 count)
{
    BenchChatLines maker(count);
    JournalStore store(path);
    if (const Status opened = store.open(); !opened.ok())
        return opened;
    for (qint64 written = 0; written < count; written += BatchSize) {
        QList<JournalLine> batch;
        for (qint64 i = 0; i < BatchSize && written + i < count; ++i)
            batch.append(maker.next());
        if (const Status inserted = store.insert(batch); !inserted.ok())
            return inserted;
    }
    return Status::success();
}

// Moves the journal at `from`, with SQLite's files beside it, to `to`.
bool moveJournal(const QString &from, const QString &to)
{
    for (const QString &suffix : {u"-wal"_s, u"-shm"_s}) {
        if (QFileInfo::exists(from + suffix) && !QFile::rename(from + suffix, to + suffix))
            return false;
    }
    return QFile::rename(from, to);
}

// Milliseconds from starting bench-bare-engine's "start-program" child on a configuration of its
// own to its "usable", with the journal at `journal` moved into the configuration for the run
// (none when empty); a negative number when it failed.
double timeToUsable(const gamesim::GameSim &sim, const QString &journal, QTextStream &out)
{
    QTemporaryDir dir;
    const QString config = dir.path() + u"/config/"_s;
    if (!WorldConfig::write(config, sim, {}, {kDemo}))
        return -1;
    JournalSettings keepAll;
    keepAll.retentionDays = 0;
    if (!JournalSettingsFile::write(config + JournalSettingsFile::fileName(), keepAll).ok())
        return -1;
    const QString inConfig = config + ChatJournalFeature::journalFileName();
    if (!journal.isEmpty() && !moveJournal(journal, inConfig))
        return -1;

    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The child ends once the journal's open, which the window did not wait for, is done.
    const double usableMs = millisecondsToUsable(
        process, QCoreApplication::applicationDirPath() + u"/bench-bare-engine"_s,
        {u"--child"_s, u"start-program"_s, config, QString(), u"0"_s});
    if (!journal.isEmpty()) {
        if (QFileInfo::exists(inConfig + u".damaged"_s)) {
            out << "the journal was found damaged" << Qt::endl;
            return -1;
        }
        if (!moveJournal(inConfig, journal))
            return -1;
    }
    return usableMs;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    out.setRealNumberNotation(QTextStream::FixedNotation);
    out.setRealNumberPrecision(1);
    const Options options = optionsOf(commandArguments(argc, argv));
    if (!QFileInfo::exists(QCoreApplication::applicationDirPath() + u"/bench-bare-engine"_s)) {
        out << "bench-bare-engine is missing beside this program: build it first" << Qt::endl;
        return 1;
    }
    gamesim::GameSim sim;
    if (!sim.start()) {
        out << "game world: " << sim.error() << Qt::endl;
        return 1;
    }

    QTemporaryDir journalDir;
    const QString journal = journalDir.filePath(u"chat.sqlite"_s);
    QElapsedTimer making;
    making.start();
    if (const Status made = makeJournal(journal, options.lines); !made.ok()) {
        out << made.error() << Qt::endl;
        return 1;
    }
    out << "journal of " << options.lines << " lines made in " << milliseconds(making) / 1000
        << " s, " << double(QFileInfo(journal).size()) / (1024 * 1024) << " MiB" << Qt::endl;

    // Taken in turn, so that whatever else the machine does falls on both alike, and each first
    // every other time: a start right after one that ended sooner finds more of its engine's
    // processes still ending.
    QList<double> withJournal, without;
    for (int run = 0; run < options.starts; ++run) {
        const bool journalFirst = run % 2 == 0;
        const double firstMs = timeToUsable(sim, journalFirst ? journal : QString(), out);
        const double secondMs = timeToUsable(sim, journalFirst ? QString() : journal, out);
        const double journalMs = journalFirst ? firstMs : secondMs;
        const double noJournalMs = journalFirst ? secondMs : firstMs;
        if (journalMs < 0 || noJournalMs < 0) {
            out << "a start failed" << Qt::endl;
            return 1;
        }
        out << "start to a usable window: with the journal " << journalMs << " ms, without "
            << noJournalMs << " ms" << Qt::endl;
        withJournal.append(journalMs);
        without.append(noJournalMs);
    }

    const double ours = median(withJournal);
    const double reference = median(without);
    using BenchFigure::number;
    BenchFigure::print(
        out, u"start to usable window with a %1-line journal / without"_s.arg(options.lines),
        number(ours, 0) + u" ms"_s, number(reference, 0) + u" ms"_s, ours / reference, u"<= 1.05"_s,
        BenchFigure::met(ours <= 1.05 * reference));
    return 0;
}
