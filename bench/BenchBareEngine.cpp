// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program against a bare QtWebEngine program, each in a process of its own:
//  - start: from starting the process to its main window shown and taking input: the program's
//    main window, built as main() builds it, against a QWebEngineView showing an empty page;
//  - logged in: the demo character logged in through the character menu, as a person does,
//    against a bare view loading the same frameset with the same login post: the time from the
//    login command to the last frame's load (every run), and, in the settled runs, the PSS of the
//    whole process tree once the frames have loaded and settled (10 s later) and the CPU over
//    the following minute.
// Each figure is the median of its runs, program and bare engine taken in turn. The local game
// world runs in this process; each child gets a configuration of its own on it.
// Usage: bench-bare-engine [--xcb] [--starts N] [--logins N] [--settled N] [--cpu-seconds S]
//   starts (7), logins timed only (5), settled logins (2), CPU seconds (60);
//   --xcb runs the children on the X display (under xvfb-run) instead of offscreen.
#include "app/MainWindow.h"
#include "browser/Browser.h"
#include "browser/webengine/ViewRendering.h"
#include "browser/webengine/WebEngineBrowser.h"
#include "browser/webengine/WebEngineBrowserFactory.h"
#include "browser/webengine/WebEngineSetup.h"
#include "gamesim/GameSim.h"
#include "gamesite/GameEndpoints.h"
#include "gamesite/SiteSettings.h"
#include "process/LargeAllocations.h"
#include "support/EventLoopWait.h"
#include "support/ProcessTree.h"
#include "support/WebEngineTestEnvironment.h"
#include "support/WorldConfig.h"

#include "BenchChild.h"
#include "BenchCpu.h"
#include "BenchFigure.h"
#include "BenchTiming.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QWebEngineHttpRequest>
#include <QWebEngineView>
#include <QWindow>

#include <functional>
#include <memory>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using BenchTiming::median;
using BenchTiming::milliseconds;

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kSettleMs = 10000;
constexpr int kLoginTimeoutMs = 60000;
// The character a configuration of the local world holds.
const WorldConfig::Character kDemo = WorldConfig::defaultCharacters().first();

// Calls `usable` once `window` is on the screen and the event loop takes events again.
void whenUsable(QWidget &window, const std::function<void()> &usable)
{
    auto *poll = new QTimer(&window);
    poll->setInterval(1);
    QObject::connect(poll, &QTimer::timeout, &window, [&window, poll, usable] {
        if (!window.windowHandle() || !window.windowHandle()->isExposed())
            return;
        poll->stop();
        poll->deleteLater();
        QTimer::singleShot(0, &window, usable);
    });
    poll->start();
}

void sayUsable()
{
    QTextStream(stdout) << "usable" << Qt::endl;
    QCoreApplication::quit();
}

// After the frames have loaded: settles, then prints the result line the parent reads; with no
// CPU seconds, only the login's time.
void measureLoggedIn(double loginMs, int cpuSeconds)
{
    if (cpuSeconds == 0) {
        QTextStream(stdout) << "result " << qRound64(loginMs) << " 0 0 0" << Qt::endl;
        return;
    }
    BenchCpu::idle(kSettleMs);
    const QList<qint64> tree = ProcessTree::withDescendants(getpid());
    const qint64 pssKiB = ProcessTree::pssKiB(tree);
    const double cpu = BenchCpu::percentWhileIdle(cpuSeconds);
    QTextStream(stdout) << "result " << qRound64(loginMs) << ' ' << pssKiB << ' ' << tree.size()
                        << ' ' << cpu << Qt::endl;
}

// The program as main() builds it, on `configDir`: shown, then, for a login, the first
// character of the menu logged in.
int programChild(bool login, const QString &configDir, const QString &topUrl, int cpuSeconds,
                 int argc, char *argv[])
{
    LargeAllocations::returnToSystemWhenFreed();
    WebEngineTestEnvironment::prepare();
    WebEngineSetup::beforeApplication();
    QApplication app(argc, argv);
    ViewRendering::chooseForDisplay();
    WebEngineBrowserFactory browsers(WebEngineBrowserFactory::storageDirIn(configDir));
    MainWindow window(configDir, browsers);
    window.resize(kWidth, kHeight);
    window.show();
    if (!login) {
        whenUsable(window, sayUsable);
        return app.exec();
    }
    bool usable = false;
    whenUsable(window, [&usable] { usable = true; });
    if (!waitUntil([&usable] { return usable; }))
        return 1;

    QElapsedTimer timer;
    double loginMs = -1;
    QObject::connect(window.gameBrowser(), &Browser::documentComplete, &window,
                     [&](const QString &url) {
                         if (url == topUrl && loginMs < 0)
                             loginMs = milliseconds(timer);
                     });
    auto *game = static_cast<WebEngineBrowser *>(window.gameBrowser());
    timer.start();
    window.findChild<QAction *>(u"loginAction1"_s)->trigger();
    if (!waitUntil([&] { return loginMs >= 0 && game->settled(); }, kLoginTimeoutMs))
        return 1;
    measureLoggedIn(loginMs, cpuSeconds);
    window.close();
    return 0;
}

// A bare view: an empty page, then, for a login, the same post as the program's login.
int bareChild(bool login, const QString &configDir, int cpuSeconds, int argc, char *argv[])
{
    WebEngineTestEnvironment::prepare();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); // as QtWebEngine asks
    QApplication app(argc, argv);
    QWebEngineView view;
    view.resize(kWidth, kHeight);
    if (!login) {
        view.load(QUrl(u"about:blank"_s));
        view.show();
        whenUsable(view, sayUsable);
        return app.exec();
    }
    view.show();
    bool usable = false;
    whenUsable(view, [&usable] { usable = true; });
    if (!waitUntil([&usable] { return usable; }))
        return 1;

    const GameEndpoints::LoginPost post = GameEndpoints(SiteSettings::load(configDir))
                                              .loginPost(kDemo.login, kDemo.password, kDemo.city);
    QWebEngineHttpRequest request(post.url, QWebEngineHttpRequest::Post);
    for (const HttpHeader &header : post.headers)
        request.setHeader(header.name, header.value);
    request.setPostData(post.body);
    QElapsedTimer timer;
    double loginMs = -1;
    QObject::connect(&view, &QWebEngineView::loadFinished, &view, [&](bool ok) {
        if (ok && loginMs < 0)
            loginMs = milliseconds(timer);
    });
    timer.start();
    view.load(request);
    if (!waitUntil([&] { return loginMs >= 0; }, kLoginTimeoutMs))
        return 1;
    measureLoggedIn(loginMs, cpuSeconds);
    return 0;
}

int child(const QStringList &arguments, int argc, char *argv[])
{
    const QString kind = arguments.value(1);
    const QString configDir = arguments.value(2);
    const QString topUrl = arguments.value(3);
    const int cpuSeconds = arguments.value(4).toInt();
    if (kind == "start-program"_L1 || kind == "login-program"_L1)
        return programChild(kind == "login-program"_L1, configDir, topUrl, cpuSeconds, argc, argv);
    if (kind == "start-bare"_L1 || kind == "login-bare"_L1)
        return bareChild(kind == "login-bare"_L1, configDir, cpuSeconds, argc, argv);
    return 2;
}

// A configuration of its own for each child, on the world, with the demo character.
struct ChildConfig {
    QTemporaryDir dir;
    QString path() const { return dir.path() + u"/config/"_s; }
};

// Milliseconds from starting a child to its "usable", or a negative number when it failed.
double timeToUsable(const QString &kind, const gamesim::GameSim &sim, bool xcb)
{
    ChildConfig config;
    if (!WorldConfig::write(config.path(), sim, {}, {kDemo}))
        return -1;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (xcb)
        environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    return millisecondsToUsable(process, QCoreApplication::applicationFilePath(),
                                {u"--child"_s, kind, config.path(), QString(), u"0"_s});
}

struct LoggedIn {
    double loginMs = 0;
    double pssMiB = 0;
    int processes = 0;
    double cpuPercent = 0;
};

bool logIn(const QString &kind, const gamesim::GameSim &sim, bool xcb, int cpuSeconds,
           LoggedIn &result, QTextStream &out)
{
    ChildConfig config;
    if (!WorldConfig::write(config.path(), sim, {}, {kDemo}))
        return false;
    const std::optional<QStringList> lines = runBenchChild(
        kind, {config.path(), sim.cityUrl(kDemo.city), QString::number(cpuSeconds)}, xcb, out);
    if (!lines)
        return false;
    for (const QString &line : *lines) {
        const QStringList f = line.split(u' ');
        if (f.value(0) != "result"_L1 || f.size() < 5)
            continue;
        result = {f[1].toDouble(), f[2].toDouble() / 1024, f[3].toInt(), f[4].toDouble()};
        return true;
    }
    return false;
}

struct Options {
    bool xcb = false;
    int starts = 7;
    int logins = 5;  // timed only
    int settled = 2; // timed, then measured settled
    int cpuSeconds = 60;
};

Options optionsOf(const QStringList &arguments)
{
    Options options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--xcb"_L1)
            options.xcb = true;
        else if (arguments[i] == "--starts"_L1)
            options.starts = qMax(1, arguments.value(++i).toInt());
        else if (arguments[i] == "--logins"_L1)
            options.logins = qMax(0, arguments.value(++i).toInt());
        else if (arguments[i] == "--settled"_L1)
            options.settled = qMax(1, arguments.value(++i).toInt());
        else if (arguments[i] == "--cpu-seconds"_L1)
            options.cpuSeconds = qMax(1, arguments.value(++i).toInt());
    }
    return options;
}

// The median of each figure over the runs: the login's time over `timed`, the rest over `settled`.
LoggedIn medianOf(const QList<LoggedIn> &timed, const QList<LoggedIn> &settled)
{
    QList<double> login, pss, cpu;
    for (const LoggedIn &run : timed)
        login.append(run.loginMs);
    for (const LoggedIn &run : settled) {
        pss.append(run.pssMiB);
        cpu.append(run.cpuPercent);
    }
    return {median(login), median(pss), settled.value(0).processes, median(cpu)};
}

} // namespace

int main(int argc, char *argv[])
{
    const QStringList arguments = commandArguments(argc, argv);
    if (arguments.value(0) == "--child"_L1)
        return child(arguments, argc, argv);

    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    out.setRealNumberNotation(QTextStream::FixedNotation);
    out.setRealNumberPrecision(1);
    const Options options = optionsOf(arguments);
    gamesim::GameSim sim;
    if (!sim.start()) {
        out << "game world: " << sim.error() << Qt::endl;
        return 1;
    }
    const QString where = options.xcb ? u"on the X display"_s : u"offscreen"_s;
    using BenchFigure::number;

    // Taken in turn, so that whatever else the machine does falls on both alike.
    QList<double> programStarts, bareStarts;
    for (int run = 0; run < options.starts; ++run) {
        const double program = timeToUsable(u"start-program"_s, sim, options.xcb);
        const double bare = timeToUsable(u"start-bare"_s, sim, options.xcb);
        if (program < 0 || bare < 0) {
            out << "a start failed" << Qt::endl;
            return 1;
        }
        out << "start to a usable window: program " << program << " ms, bare engine " << bare
            << " ms" << Qt::endl;
        programStarts.append(program);
        bareStarts.append(bare);
    }
    const double programStart = median(programStarts);
    const double bareStart = median(bareStarts);
    BenchFigure::print(out, u"start to usable window %1 / bare engine"_s.arg(where),
                       number(programStart, 0) + u" ms"_s, number(bareStart, 0) + u" ms"_s,
                       programStart / bareStart, u"<= 1.10"_s,
                       BenchFigure::met(programStart <= 1.10 * bareStart));

    QList<LoggedIn> programTimed, bareTimed, programSettled, bareSettled;
    for (int run = 0; run < options.logins + options.settled; ++run) {
        const bool settled = run >= options.logins;
        const int cpuSeconds = settled ? options.cpuSeconds : 0;
        LoggedIn program, bare;
        if (!logIn(u"login-program"_s, sim, options.xcb, cpuSeconds, program, out) ||
            !logIn(u"login-bare"_s, sim, options.xcb, cpuSeconds, bare, out)) {
            out << "a login failed" << Qt::endl;
            return 1;
        }
        out << "logged in: program " << program.loginMs << " ms";
        if (settled)
            out << ", " << program.pssMiB << " MiB in " << program.processes << " processes, CPU "
                << program.cpuPercent << " %";
        out << "; bare engine " << bare.loginMs << " ms";
        if (settled)
            out << ", " << bare.pssMiB << " MiB in " << bare.processes << " processes, CPU "
                << bare.cpuPercent << " %";
        out << Qt::endl;
        programTimed.append(program);
        bareTimed.append(bare);
        if (settled) {
            programSettled.append(program);
            bareSettled.append(bare);
        }
    }
    const LoggedIn program = medianOf(programTimed, programSettled);
    const LoggedIn bare = medianOf(bareTimed, bareSettled);
    const QString figure = u"logged in %1: "_s.arg(where);
    BenchFigure::print(out, figure + u"memory / bare engine"_s,
                       number(program.pssMiB, 0) + u" MiB"_s, number(bare.pssMiB, 0) + u" MiB"_s,
                       program.pssMiB / bare.pssMiB, u"<= 1.05"_s,
                       BenchFigure::met(program.pssMiB <= 1.05 * bare.pssMiB));
    BenchFigure::print(out, figure + u"login to last frame / bare engine"_s,
                       number(program.loginMs, 0) + u" ms"_s, number(bare.loginMs, 0) + u" ms"_s,
                       program.loginMs / bare.loginMs, u"<= 1.05"_s,
                       BenchFigure::met(program.loginMs <= 1.05 * bare.loginMs));
    BenchFigure::print(
        out, figure + u"idle CPU / bare engine"_s, number(program.cpuPercent, 2) + u" %"_s,
        number(bare.cpuPercent, 2) + u" %"_s,
        bare.cpuPercent > 0 ? program.cpuPercent / bare.cpuPercent : 0, u"<= bare + 0.5 %"_s,
        BenchFigure::met(program.cpuPercent <= bare.cpuPercent + 0.5));
    return 0;
}
