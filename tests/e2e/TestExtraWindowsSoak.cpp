// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Rounds of opening and closing many extra browser windows in the program logged in over
// QtWebEngine and the local game world. The program runs in a child process of this test, so
// that the test sees what it leaves behind: after each round no renderer beyond the main
// window's and no widget beyond the main window's, and after the exit no process at all. Held to
// a tolerance, the same rounds run on the bare engine too (plain views, no code of the program)
// in another child: the engine alone keeps some of what the rounds took (its browser side grows
// by some MiB a round), so the program's memory growth from the first round to the last is held
// to the bare engine's in the same run plus the tolerance, in percentage points. Before each
// measurement every renderer with a page of the side collects its garbage: the program's extra
// windows share the renderer of a hidden browser's page, not the game's.
// Usage: TestExtraWindowsSoak [-rounds N] [-windows M] [-tolerance points] [test options]
//   (2 rounds of 20, the program's memory reported but not held, the bare engine not run)
#include "RendererGarbage.h"
#include "WebEngineTestApplication.h"
#include "WorldFixture.h"
#include "app/MainWindow.h"
#include "extrawindows/ExtraBrowserWindow.h"
#include "extrawindows/ExtraWindows.h"
#include "gamesim/GameSim.h"
#include "gamesite/GameUrlText.h"
#include "support/EventLoopWait.h"
#include "support/ProcessTree.h"
#include "support/SettledMemory.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <algorithm>
#include <functional>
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
    return u"%1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11"_s.arg(QString::fromLatin1(word))
        .arg(round.openMs)
        .arg(round.widgets)
        .arg(m.pssKiB)
        .arg(m.ownKiB)
        .arg(m.ownAnonKiB)
        .arg(m.ownShmemKiB)
        .arg(m.heapKiB)
        .arg(m.renderers)
        .arg(m.processes)
        .arg(m.privateKiB);
}

std::optional<Round> parseLine(const QString &line, const QString &word)
{
    const QStringList f = line.split(u' ');
    if (f.size() != 11 || f[0] != word)
        return std::nullopt;
    Round round;
    round.openMs = f[1].toLongLong();
    round.widgets = f[2].toInt();
    round.memory = {f[3].toLongLong(), f[4].toLongLong(), f[5].toLongLong(), f[6].toLongLong(),
                    f[7].toLongLong(), f[8].toInt(),      f[9].toInt(),      f[10].toLongLong()};
    return round;
}

// Memory once the engine has settled, every renderer asked to collect before each sample.
SettledMemory::Reading settledMeasure(int settleMs = kSettleMs)
{
    return SettledMemory::settled(RendererGarbage::collect, settleMs);
}

// What one side of the soak does in a round: opens a window on the information page of a nick
// and tells whether its page has shown; closes them all, as a click does; tells when they are.
struct RoundSteps {
    std::function<std::function<bool()>(const QString &nick)> open;
    std::function<void()> closeAll;
    std::function<bool()> closed;
};

// Whether every window a round opened has gone; once they have, the list is emptied for the
// next round.
template <typename Window>
bool allGone(QList<QPointer<Window>> &opened)
{
    const bool gone = std::all_of(opened.cbegin(), opened.cend(),
                                  [](const QPointer<Window> &window) { return window.isNull(); });
    if (gone)
        opened.clear();
    return gone;
}

// The rounds of one side, reported after each.
int soakRounds(int rounds, int windowCount, const QStringList &nicks, const RoundSteps &steps,
               QTextStream &out)
{
    const Round base{settledMeasure(kLoginSettleMs), 0, int(QApplication::allWidgets().size())};
    out << reportLine("base", base) << Qt::endl;

    for (int round = 1; round <= rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        QList<std::function<bool()>> shown;
        for (int i = 0; i < windowCount; ++i)
            shown.append(steps.open(nicks[i % nicks.size()]));
        const auto allShown = [&] {
            return std::all_of(shown.cbegin(), shown.cend(),
                               [](const std::function<bool()> &isShown) { return isShown(); });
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
        QTimer::singleShot(0, steps.closeAll);
        if (!waitUntil(steps.closed, 10000)) {
            out << "failed to close the windows in round " << round << Qt::endl;
            return 1;
        }
        // Chromium lets go of a page's renderer a little after the page.
        waitUntil([&] { return SettledMemory::now().renderers <= base.memory.renderers; }, 10000);
        figures.memory = settledMeasure();
        figures.widgets = int(QApplication::allWidgets().size());
        out << reportLine("round", figures) << Qt::endl;
    }
    return 0;
}

// Both sides start the engine alike: the program's Chromium switches (WebEngineTestApplication),
// and the renderers' garbage collected before each measurement, or garbage would pass for a
// leak, and a leak for garbage, since the renderers collect lazily, in their own time. Called
// before the application is made.
void exposeRendererGarbage()
{
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
            qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + " --disable-gpu --js-flags=--expose-gc");
}

QStringList nicksOf(const gamesim::GameSim &sim)
{
    QStringList nicks;
    for (const gamesim::Player &player : sim.world().players)
        nicks.append(player.nick);
    return nicks;
}

// The program's side: logs in, then opens and closes the windows round after round, half of
// them with "Закрыть" on their entries, the rest with closeAll, and reports after each round.
int runProgram(int rounds, int windowCount, int argc, char *argv[])
{
    exposeRendererGarbage();
    WebEngineTestApplication app(argc, argv);
    QTextStream out(stdout);
    WorldFixture world(app.storageDir());
    if (!world.startWorld() || !world.writeConfig()) {
        out << "failed game world " << world.m_sim.error() << Qt::endl;
        return 1;
    }

    std::unique_ptr<MainWindow> window = world.loggedInWindow();
    if (!window) {
        out << "failed login" << Qt::endl;
        return 1;
    }
    ExtraWindows *extra = window->extraWindows();
    QList<QPointer<ExtraBrowserWindow>> opened;
    const RoundSteps steps{
        [&](const QString &nick) {
            const QPointer<ExtraBrowserWindow> shown = extra->openInfoWindow(nick);
            opened.append(shown);
            return std::function<bool()>([shown, title = u"Информация о "_s + nick] {
                return shown && shown->windowTitle() == title;
            });
        },
        [extra, windowCount] {
            for (int number = 1; number <= windowCount / 2; ++number)
                extra->closeEntryClick(number);
            extra->closeAll();
        },
        [&] { return extra->table().numbersInUse().isEmpty() && allGone(opened); }};
    const int result = soakRounds(rounds, windowCount, nicksOf(world.m_sim), steps, out);
    if (result != 0)
        return result;

    window->close();
    window.reset();
    world.closeBrowsers();
    out << "closed" << Qt::endl;
    return 0;
}

// The bare engine's side: no code of the program, only the engine's plain views on one profile,
// the game's top page in a main view as the program has it, and the information pages each in a
// window of its own, closed and deleted as the program's are.
int runBareEngine(int rounds, int windowCount, int argc, char *argv[])
{
    exposeRendererGarbage();
    WebEngineTestApplication app(argc, argv);
    QTextStream out(stdout);
    gamesim::GameSim sim;
    if (!sim.start()) {
        out << "failed game world " << sim.error() << Qt::endl;
        return 1;
    }
    const QString city = sim.cityUrl(u"capital"_s);
    auto profile = std::make_unique<QWebEngineProfile>(u"bare"_s);
    profile->setPersistentStoragePath(app.storageDir());
    profile->setCachePath(app.storageDir() + u"/cache"_s);

    auto mainView = std::make_unique<QWebEngineView>();
    auto *mainPage = new QWebEnginePage(profile.get(), mainView.get());
    mainView->setPage(mainPage);
    mainView->show();
    bool loaded = false;
    QObject::connect(mainPage, &QWebEnginePage::loadFinished, [&loaded] { loaded = true; });
    mainPage->load(QUrl(city));
    if (!waitUntil([&] { return loaded; })) {
        out << "failed to load the game's page" << Qt::endl;
        return 1;
    }

    QList<QPointer<QWebEngineView>> opened;
    const RoundSteps steps{
        [&](const QString &nick) {
            auto *view = new QWebEngineView;
            view->setAttribute(Qt::WA_DeleteOnClose);
            auto *page = new QWebEnginePage(profile.get(), view);
            view->setPage(page);
            view->resize(709, 495);
            view->show();
            page->load(
                GameUrlText::toUrl(city + u"inf.pl?login="_s + GameUrlText::encodeValue(nick)));
            opened.append(view);
            return std::function<bool()>(
                [page = QPointer(page), title = u"Информация о "_s + nick] {
                    return page && page->title() == title;
                });
        },
        [&] {
            for (const QPointer<QWebEngineView> &view : std::as_const(opened)) {
                if (view)
                    view->close();
            }
        },
        [&] { return allGone(opened); },
    };
    const int result = soakRounds(rounds, windowCount, nicksOf(sim), steps, out);
    mainView.reset(); // its page goes before its profile
    profile.reset();
    out << "closed" << Qt::endl;
    return result;
}

} // namespace

// What a side reported: memory with the main page alone, and after each round.
struct SideReport {
    Round base;
    QList<Round> rounds;

    // Memory after the last round against that after the first: the memory of the side's own
    // processes, without the pages of the libraries they map, whose share swings with whatever
    // else runs on the machine (another build, another test) by a hundred MiB and more.
    double growth() const
    {
        return double(rounds.last().memory.privateKiB) / double(rounds.first().memory.privateKiB) -
               1;
    }
};

class TestExtraWindowsSoak : public QObject {
    Q_OBJECT

public:
    TestExtraWindowsSoak(int rounds, int windows, double tolerance)
        : m_rounds(rounds), m_windows(windows), m_tolerance(tolerance)
    {}

private Q_SLOTS:
    void testRoundsLeaveNothingBehind();

private:
    // Runs this test again as one side (-program, -bare-engine) and reads its report: nothing
    // of it may be left running once it has exited.
    void runSide(const QString &side, SideReport &report);
    void printRounds(const char *side, const SideReport &report) const;

    int m_rounds;
    int m_windows;
    double m_tolerance; // how many percentage points the program's memory may grow beyond the
                        // bare engine's from the first round to the last; none when negative
};

void TestExtraWindowsSoak::runSide(const QString &side, SideReport &report)
{
#ifdef Q_OS_LINUX
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(),
                  {side, QString::number(m_rounds), QString::number(m_windows)});
    QVERIFY(process.waitForStarted());
    QVERIFY(process.waitForFinished(m_rounds * (120000 + m_windows * 2000)));
    const QStringList lines =
        QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(process.exitCode() == 0, qPrintable(lines.join(u'\n')));

    // Chromium's processes go with the child's; orphans would come to this process.
    const auto orphans = [] {
        while (waitpid(-1, nullptr, WNOHANG) > 0) {
        }
        return ProcessTree::descendants(getpid());
    };
    waitUntil([&] { return orphans().isEmpty(); }, 10000);
    QCOMPARE(orphans(), QList<qint64>());

    for (const QString &line : lines) {
        if (const std::optional<Round> round = parseLine(line, u"base"_s))
            report.base = *round;
        else if (const std::optional<Round> round = parseLine(line, u"round"_s))
            report.rounds.append(*round);
    }
    QCOMPARE(report.rounds.size(), m_rounds);
#endif
}

void TestExtraWindowsSoak::printRounds(const char *side, const SideReport &report) const
{
    const auto mib = [](qint64 kib) { return kib / 1024.0; };
    const auto describe = [&](const SettledMemory::Reading &m) {
        return u"%1 MiB of its own, PSS %2 MiB (main process %3: private %4, shared %5, heap in "
               u"use %6) in %7 processes, %8 renderers"_s.arg(mib(m.privateKiB), 0, 'f', 1)
                   .arg(mib(m.pssKiB), 0, 'f', 1)
                   .arg(mib(m.ownKiB), 0, 'f', 1)
                   .arg(mib(m.ownAnonKiB), 0, 'f', 1)
                   .arg(mib(m.ownShmemKiB), 0, 'f', 1)
                   .arg(mib(m.heapKiB), 0, 'f', 1)
                   .arg(m.processes + 1)
                   .arg(m.renderers);
    };
    qInfo("%s, main page alone: %s; %d widgets", side, qPrintable(describe(report.base.memory)),
          report.base.widgets);
    for (qsizetype i = 0; i < report.rounds.size(); ++i) {
        const Round &round = report.rounds[i];
        qInfo("%s, round %lld: %d windows shown in %lld ms; closed: %s; %d widgets", side,
              qlonglong(i + 1), m_windows, round.openMs, qPrintable(describe(round.memory)),
              round.widgets);
    }
}

void TestExtraWindowsSoak::testRoundsLeaveNothingBehind()
{
#ifndef Q_OS_LINUX
    QSKIP("reads /proc");
#else
    // Whatever a side leaves running when it exits comes to this process, where it can be seen.
    QVERIFY(prctl(PR_SET_CHILD_SUBREAPER, 1) == 0);
    SideReport program;
    runSide(u"-program"_s, program);
    if (QTest::currentTestFailed())
        return;
    printRounds("program", program);
    for (qsizetype i = 0; i < program.rounds.size(); ++i) {
        QVERIFY2(program.rounds[i].memory.renderers <= program.base.memory.renderers,
                 qPrintable(u"round %1"_s.arg(i + 1)));
        // Nothing of a closed window's view stays behind, not even a widget the engine deletes
        // on its own.
        QVERIFY2(program.rounds[i].widgets <= program.base.widgets,
                 qPrintable(u"round %1"_s.arg(i + 1)));
    }
    if (m_tolerance < 0) {
        qInfo("memory after the last round against the first: %+.1f %%", program.growth() * 100);
        return;
    }

    SideReport bare;
    runSide(u"-bare-engine"_s, bare);
    if (QTest::currentTestFailed())
        return;
    printRounds("bare engine", bare);
    const double bound = bare.growth() + m_tolerance;
    qInfo("memory after the last round against the first: program %+.1f %%, bare engine "
          "%+.1f %%, bound %+.1f %%",
          program.growth() * 100, bare.growth() * 100, bound * 100);
    QVERIFY2(program.growth() <= bound,
             qPrintable(u"program %1 %, bare engine %2 %"_s.arg(program.growth() * 100)
                            .arg(bare.growth() * 100)));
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
        if (argument == "-bare-engine" && i + 2 < argc)
            return runBareEngine(atoi(argv[i + 1]), atoi(argv[i + 2]), 1, argv);
        if (argument == "-rounds" && i + 1 < argc)
            rounds = atoi(argv[++i]);
        else if (argument == "-windows" && i + 1 < argc)
            windows = atoi(argv[++i]);
        else if (argument == "-tolerance" && i + 1 < argc)
            tolerance = atof(argv[++i]) / 100;
        else
            testArguments.append(argv[i]);
    }
    // Qt Test stops a test function after five minutes by default; the full run takes longer,
    // the bare engine's rounds as long again.
    const int sides = tolerance >= 0 ? 2 : 1;
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT",
                QByteArray::number(sides * rounds * (150000 + windows * 2000)));
    QCoreApplication app(argc, argv);
    TestExtraWindowsSoak test(rounds, windows, tolerance);
    int testArgc = int(testArguments.size());
    return QTest::qExec(&test, testArgc, testArguments.data());
}

#include "TestExtraWindowsSoak.moc"
