// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Rounds of opening and closing many extra browser windows in the program logged in over
// QtWebEngine and the local game world. The program runs in a child process of this test, so
// that the test sees what it leaves behind: after each round no renderer beyond the main
// window's and no widget beyond the main window's, memory after the last round within a
// tolerance of that after the first, and after the exit no process at all.
// Usage: TestExtraWindowsSoak [-rounds N] [-windows M] [-tolerance per cent] [test options]
//   (2 rounds of 20, memory reported but not held to a tolerance)
#include "LoggedInWindow.h"
#include "app/MainWindow.h"
#include "browser/webengine/WebEngineBrowser.h"
#include "browser/webengine/WebEngineBrowserFactory.h"
#include "browser/webengine/WebEngineSetup.h"
#include "browser/webengine/WebPage.h"
#include "extrawindows/ExtraBrowserWindow.h"
#include "extrawindows/ExtraWindows.h"
#include "gamesim/GameSim.h"
#include "support/EventLoopWait.h"
#include "support/ProcessTree.h"
#include "support/SettledMemory.h"
#include "support/WebEngineTestEnvironment.h"
#include "support/WorldConfig.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <QWebEngineScript>

#include <optional>

#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#include <sys/wait.h>
#endif
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Chromium gives back what a renderer's heap held for closed pages some seconds after the pages
// went: measured before that, garbage would pass for a leak.
constexpr int kSettleMs = 10000;
constexpr int kLoginSettleMs = 3000; // nothing was closed yet

struct Round {
    SettledMemory::Reading memory;
    qint64 openMs = 0;
    int widgets = 0; // alive in the program, top-level or not
};

// A line of the child's report: "<word> <open ms> <widgets>" and the reading's figures.
QString reportLine(const char *word, const Round &round)
{
    const SettledMemory::Reading &m = round.memory;
    return u"%1 %2 %3 %4 %5 %6 %7 %8 %9 %10"_s.arg(QString::fromLatin1(word))
        .arg(round.openMs)
        .arg(round.widgets)
        .arg(m.pssKiB)
        .arg(m.ownKiB)
        .arg(m.ownAnonKiB)
        .arg(m.ownShmemKiB)
        .arg(m.heapKiB)
        .arg(m.renderers)
        .arg(m.processes);
}

std::optional<Round> parseLine(const QString &line, const QString &word)
{
    const QStringList f = line.split(u' ');
    if (f.size() != 10 || f[0] != word)
        return std::nullopt;
    Round round;
    round.openMs = f[1].toLongLong();
    round.widgets = f[2].toInt();
    round.memory = {f[3].toLongLong(), f[4].toLongLong(), f[5].toLongLong(), f[6].toLongLong(),
                    f[7].toLongLong(), f[8].toInt(),      f[9].toInt()};
    return round;
}

// Memory once the program has settled.
SettledMemory::Reading settledMeasure(MainWindow &window, int settleMs = kSettleMs)
{
    // The main window's page shares its renderer, and so its script heap, with the pages just
    // closed: collecting there collects theirs.
    WebPage *page = static_cast<WebEngineBrowser *>(window.gameBrowser())->page();
    return SettledMemory::settled(
        [page] {
            page->runJavaScript(u"typeof gc === 'function' && gc()"_s, QWebEngineScript::MainWorld);
        },
        settleMs);
}

// The program's side: logs in, then opens and closes the windows round after round, half of
// them with "Закрыть" on their entries, the rest with closeAll, and reports after each round.
int runProgram(int rounds, int windowCount, int argc, char *argv[])
{
    // The renderers collect their garbage lazily, in their own time; the soak collects it before
    // each measurement, or garbage would pass for a leak, and a leak for garbage.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
            qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + " --disable-gpu --js-flags=--expose-gc");
    WebEngineTestEnvironment::prepare();
    WebEngineSetup::beforeApplication();
    const QTemporaryDir storage; // outlives the application, and so the engine's last writes
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QTemporaryDir config;
    gamesim::GameSim sim;
    if (!sim.start() || !WorldConfig::write(config.path() + u"/config/"_s, sim)) {
        out << "failed game world " << sim.error() << Qt::endl;
        return 1;
    }
    QStringList nicks;
    for (const gamesim::Player &player : sim.world().players)
        nicks.append(player.nick);

    auto factory = std::make_unique<WebEngineBrowserFactory>(storage.path());
    std::unique_ptr<MainWindow> window =
        openLoggedIn(config.path() + u"/config/"_s, *factory, sim.cityUrl(u"capital"_s));
    if (!window) {
        out << "failed login" << Qt::endl;
        return 1;
    }
    ExtraWindows *extra = window->extraWindows();
    const Round base{settledMeasure(*window, kLoginSettleMs), 0,
                     int(QApplication::allWidgets().size())};
    out << reportLine("base", base) << Qt::endl;

    for (int round = 1; round <= rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        QList<QPointer<ExtraBrowserWindow>> opened;
        QStringList titles;
        for (int i = 0; i < windowCount; ++i) {
            const QString nick = nicks[i % nicks.size()];
            opened.append(extra->openInfoWindow(nick));
            titles.append(u"Информация о "_s + nick);
        }
        const auto allShown = [&] {
            for (qsizetype i = 0; i < opened.size(); ++i) {
                if (!opened[i] || opened[i]->windowTitle() != titles[i])
                    return false;
            }
            return true;
        };
        if (!waitUntil(allShown, 60000 + windowCount * 500)) {
            out << "failed to show the pages in round " << round << Qt::endl;
            return 1;
        }
        Round figures;
        figures.openMs = timer.elapsed();

        // Closed from the event loop, as a click closes them: what the engine deletes later
        // (a view's render widget) is deleted by the loop, where the program's own loop deletes
        // it. Closed from here, outside any loop, it would wait for the next round's windows.
        QTimer::singleShot(0, extra, [extra, windowCount] {
            for (int slot = 1; slot <= windowCount / 2; ++slot)
                extra->closeEntryClick(slot);
            extra->closeAll();
        });
        const auto closed = [&] {
            return extra->table().slotsInUse().isEmpty() &&
                   std::all_of(opened.cbegin(), opened.cend(),
                               [](const QPointer<ExtraBrowserWindow> &w) { return w.isNull(); });
        };
        if (!waitUntil(closed, 10000)) {
            out << "failed to close the windows in round " << round << Qt::endl;
            return 1;
        }
        // Chromium lets go of a page's renderer a little after the page.
        waitUntil([&] { return SettledMemory::now().renderers <= base.memory.renderers; }, 10000);
        figures.memory = settledMeasure(*window);
        figures.widgets = int(QApplication::allWidgets().size());
        out << reportLine("round", figures) << Qt::endl;
    }

    window->close();
    window.reset();
    factory.reset();
    out << "closed" << Qt::endl;
    return 0;
}

} // namespace

class TestExtraWindowsSoak : public QObject {
    Q_OBJECT

public:
    TestExtraWindowsSoak(int rounds, int windows, double tolerance)
        : m_rounds(rounds), m_windows(windows), m_tolerance(tolerance)
    {}

private Q_SLOTS:
    void testRoundsLeaveNothingBehind();

private:
    int m_rounds;
    int m_windows;
    double m_tolerance; // how far memory after the last round may be above that after the first;
                        // none when negative
};

void TestExtraWindowsSoak::testRoundsLeaveNothingBehind()
{
#ifndef Q_OS_LINUX
    QSKIP("reads /proc");
#else
    // Whatever the program leaves running when it exits comes to this process, where it can be
    // seen.
    QVERIFY(prctl(PR_SET_CHILD_SUBREAPER, 1) == 0);
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QCoreApplication::applicationFilePath(),
                  {u"-program"_s, QString::number(m_rounds), QString::number(m_windows)});
    QVERIFY(program.waitForStarted());
    QVERIFY(program.waitForFinished(m_rounds * (120000 + m_windows * 2000)));
    const QStringList lines =
        QString::fromUtf8(program.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY2(program.exitCode() == 0, qPrintable(lines.join(u'\n')));

    // Chromium's processes go with the program's; orphans would come to this process.
    const auto orphans = [] {
        while (waitpid(-1, nullptr, WNOHANG) > 0) {
        }
        return ProcessTree::descendants(getpid());
    };
    waitUntil([&] { return orphans().isEmpty(); }, 10000);
    QCOMPARE(orphans(), QList<qint64>());

    Round base;
    QList<Round> rounds;
    for (const QString &line : lines) {
        if (const std::optional<Round> round = parseLine(line, u"base"_s))
            base = *round;
        else if (const std::optional<Round> round = parseLine(line, u"round"_s))
            rounds.append(*round);
    }
    QCOMPARE(rounds.size(), m_rounds);
    const auto mib = [](qint64 kib) { return kib / 1024.0; };
    const auto describe = [&](const SettledMemory::Reading &m) {
        return u"%1 MiB (program %2: private %3, shared %4, heap in use %5) in %6 processes, "
               u"%7 renderers"_s.arg(mib(m.pssKiB), 0, 'f', 1)
                   .arg(mib(m.ownKiB), 0, 'f', 1)
                   .arg(mib(m.ownAnonKiB), 0, 'f', 1)
                   .arg(mib(m.ownShmemKiB), 0, 'f', 1)
                   .arg(mib(m.heapKiB), 0, 'f', 1)
                   .arg(m.processes + 1)
                   .arg(m.renderers);
    };
    qInfo("main window alone: %s; %d widgets", qPrintable(describe(base.memory)), base.widgets);
    for (qsizetype i = 0; i < rounds.size(); ++i) {
        qInfo("round %lld: %d windows shown in %lld ms; closed: %s; %d widgets", qlonglong(i + 1),
              m_windows, rounds[i].openMs, qPrintable(describe(rounds[i].memory)),
              rounds[i].widgets);
        QVERIFY2(rounds[i].memory.renderers <= base.memory.renderers,
                 qPrintable(u"round %1"_s.arg(i + 1)));
        // Nothing of a closed window's view stays behind, not even a widget the engine deletes
        // on its own.
        QVERIFY2(rounds[i].widgets <= base.widgets, qPrintable(u"round %1"_s.arg(i + 1)));
    }
    const double growth =
        double(rounds.last().memory.pssKiB) / double(rounds.first().memory.pssKiB) - 1;
    qInfo("memory after the last round against the first: %+.1f %%", growth * 100);
    if (m_tolerance >= 0)
        QVERIFY2(growth <= m_tolerance, qPrintable(u"%1 %"_s.arg(growth * 100)));

#endif
}

int main(int argc, char *argv[])
{
    int rounds = 2;
    int windows = 20;
    // The memory after a round of 20 windows swings by up to 30 % with the engine's heaps, so
    // the short run only reports it; the full run holds it to its tolerance.
    double tolerance = -1;
    QList<char *> testArguments;
    for (int i = 0; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "-program" && i + 2 < argc)
            return runProgram(atoi(argv[i + 1]), atoi(argv[i + 2]), 1, argv);
        if (argument == "-rounds" && i + 1 < argc)
            rounds = atoi(argv[++i]);
        else if (argument == "-windows" && i + 1 < argc)
            windows = atoi(argv[++i]);
        else if (argument == "-tolerance" && i + 1 < argc)
            tolerance = atof(argv[++i]) / 100;
        else
            testArguments.append(argv[i]);
    }
    // Qt Test stops a test function after five minutes by default; the full run takes longer.
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(rounds * (150000 + windows * 2000)));
    QCoreApplication app(argc, argv);
    TestExtraWindowsSoak test(rounds, windows, tolerance);
    int testArgc = int(testArguments.size());
    return QTest::qExec(&test, testArgc, testArguments.data());
}

#include "TestExtraWindowsSoak.moc"
