// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the chat journal costs the window: the local world writes 1000 lines into the chat frame
// in one burst, and the main window, logged in over QtWebEngine, captures them; with the journal
// on, they are written too. Measured on the main thread: its CPU time per line, and the longest
// gap of a 20 ms timer from the burst until the last line is written, against the same burst
// with the journal off. Goal: the gap with the journal at most 5 ms longer.
// Usage: bench-chat-capture [rounds]   (default 5; the median of the rounds is reported)

#include "BenchFigure.h"
#include "BenchTiming.h"
#include "LoggedInWindow.h"
#include "app/ChatJournalFeature.h"
#include "app/MainWindow.h"
#include "browser/Browser.h"
#include "browser/webengine/WebEngineBrowserFactory.h"
#include "browser/webengine/WebEngineSetup.h"
#include "chatjournal/JournalSettingsFile.h"
#include "gamesim/GameSim.h"
#include "support/EventLoopWait.h"
#include "support/WebEngineTestEnvironment.h"
#include "support/WorldConfig.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include <ctime>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kBurst = 1000;

double threadCpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

struct Round {
    double cpuPerLineMicroseconds = 0;
    double longestGapMilliseconds = 0;
    bool complete = false;
};

// One burst into a window whose journal is on or off.
Round burst(gamesim::GameSim &sim, WebEngineBrowserFactory &factory, bool journalOn, int round)
{
    const QTemporaryDir config;
    const QString configDir = config.path() + u"/config/"_s;
    Round result;
    if (!WorldConfig::write(configDir, sim))
        return result;
    JournalSettings settings;
    settings.enabled = journalOn;
    if (!JournalSettingsFile::write(configDir + JournalSettingsFile::fileName(), settings).ok())
        return result;
    std::unique_ptr<MainWindow> window =
        openLoggedIn(configDir, factory, sim.cityUrl(u"capital"_s));
    if (!window)
        return result;
    int shown = 0;
    QObject::connect(window->gameBrowser(), &Browser::linesAdded, window.get(),
                     [&](const FrameRef &, const QStringList &lines) { shown += lines.size(); });
    QTest::qWait(1500); // the chat frame's first poll, and the rest of the login

    QElapsedTimer sinceTick;
    double longestGap = 0;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, BenchTiming::milliseconds(sinceTick));
        sinceTick.restart();
    });
    ChatJournal &journal = window->chatJournal()->journal();
    const double cpuBefore = threadCpuMilliseconds();
    sinceTick.start();
    ticks.start(20);
    for (int i = 0; i < kBurst; ++i) {
        const QString text =
            i % 10 == 9 ? u"private [Ann] раунд %1, строка %2: и ещё слова"_s.arg(round).arg(i)
                        : u"раунд %1, строка %2: продам меч, куплю щит"_s.arg(round).arg(i);
        sim.say(u"Bob"_s, text);
    }
    result.complete =
        waitUntil([&] { return shown >= kBurst && journal.pendingCount() == 0; }, 30000, 5);
    ticks.stop();
    if (!result.complete)
        QTextStream(stdout) << "shown " << shown << ", waiting to be written "
                            << journal.pendingCount() << Qt::endl;
    const double cpu = threadCpuMilliseconds() - cpuBefore;
    result.cpuPerLineMicroseconds = cpu * 1000.0 / kBurst;
    result.longestGapMilliseconds = std::max(longestGap, BenchTiming::milliseconds(sinceTick));
    window->close();
    window.reset();
    return result;
}

} // namespace

int main(int argc, char *argv[])
{
    WebEngineTestEnvironment::prepare();
    WebEngineSetup::beforeApplication();
    const QTemporaryDir storage;
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    QTextStream out(stdout);

    gamesim::GameSim sim;
    gamesim::World world = sim.world();
    world.chatPollMilliseconds = 1000;
    sim.setWorld(world);
    if (!sim.start()) {
        out << "game world: " << sim.error() << Qt::endl;
        return 1;
    }
    WebEngineBrowserFactory factory(storage.path());
    QList<double> cpuOn, cpuOff, gapOn, gapOff;
    for (int round = 0; round < rounds; ++round) {
        for (const bool on : {true, false}) {
            const Round measured = burst(sim, factory, on, round * 2 + (on ? 0 : 1));
            if (!measured.complete) {
                out << "round " << round << (on ? " (journal on)" : " (journal off)")
                    << ": the lines did not all arrive" << Qt::endl;
                return 1;
            }
            (on ? cpuOn : cpuOff).append(measured.cpuPerLineMicroseconds);
            (on ? gapOn : gapOff).append(measured.longestGapMilliseconds);
        }
    }
    const double on = BenchTiming::median(cpuOn);
    const double off = BenchTiming::median(cpuOff);
    const double longestOn = BenchTiming::median(gapOn);
    const double longestOff = BenchTiming::median(gapOff);
    out.setRealNumberNotation(QTextStream::FixedNotation);
    out.setRealNumberPrecision(1);
    out << kBurst << " lines in a burst, median of " << rounds << " rounds: main thread " << on
        << " µs a line with the journal, " << off << " µs without; longest 20 ms timer gap "
        << longestOn << " ms with the journal, " << longestOff << " ms without" << Qt::endl;
    BenchFigure::print(out, u"chat capture, main thread a line: journal on / off"_s,
                       BenchFigure::number(on, 1) + u" µs"_s,
                       BenchFigure::number(off, 1) + u" µs"_s, off > 0 ? on / off : 0, u"-"_s, "-");
    const bool met = longestOn <= longestOff + 5;
    BenchFigure::print(
        out, u"chat burst, longest timer gap: journal on / off"_s,
        BenchFigure::number(longestOn, 1) + u" ms"_s, BenchFigure::number(longestOff, 1) + u" ms"_s,
        longestOff > 0 ? longestOn / longestOff : 0, u"<= off + 5 ms"_s, BenchFigure::met(met));
    return met ? 0 : 1;
}
