// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's CPU time between ticks: logged in over QtWebEngine and the local game world,
// first with nothing switched on, then with everything on (the five chat flooder rows, the
// private flooder, the autodoc with its refresh timer, quick magic) and every interval long
// enough that no tick falls due in the window measured. CPU time is user plus system time of
// the process and all its descendants (Chromium's), from /proc/<pid>/stat, over the window;
// printed as a share of one core.
// Usage: bench-idle-cpu [seconds]   (60)
#include "app/MainWindow.h"
#include "app/StoredState.h"
#include "autodoc/Autodoc.h"
#include "browser/webengine/WebEngineBrowserFactory.h"
#include "browser/webengine/WebEngineSetup.h"
#include "flooders/ChatFlooder.h"
#include "flooders/PrivateFlooder.h"
#include "gamesim/GameSim.h"
#include "settings/QuickMagicSettings.h"
#include "support/EventLoopWait.h"
#include "support/WebEngineTestEnvironment.h"
#include "support/WorldConfig.h"

#include "LoggedInWindow.h"

#include "BenchCpu.h"
#include "BenchFigure.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTextStream>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kSettleMs = 10000;
constexpr int kLongSeconds = 3600; // past any window measured

// Every automation on, each with its first action done at once as switching on does it, and
// every timer's next tick past the window measured.
void switchEverythingOn(MainWindow &window)
{
    StoredState &state = window.state();
    QuickMagicSettings(state.options).setEnabled(true);
    ChatFlooder *flooder = window.chatFlooder();
    for (int row = 1; row <= FloodRowCount; ++row) {
        state.floodRows[size_t(row - 1)].phrase = u"торгую %1"_s.arg(row);
        flooder->setRowInterval(row, FloodRow::MaxSeconds);
        flooder->setRowEnabled(row, true);
    }
    PrivateFilterSettings everyone;
    everyone.grey = everyone.dark = everyone.tarmans = everyone.neutral = everyone.light =
        everyone.chaos = true;
    everyone.maxLevel = 21;
    window.privateFlooder()->timer().setInterval(kLongSeconds * 1000);
    window.privateFlooder()->start(everyone, u"привет"_s);
    Autodoc *autodoc = window.autodoc();
    autodoc->offerTimer().setInterval(kLongSeconds * 1000);
    autodoc->setRefreshInterval(kLongSeconds);
    autodoc->setEnabled(true);
    autodoc->setRefreshEnabled(true);
}

} // namespace

int main(int argc, char *argv[])
{
    WebEngineTestEnvironment::prepare();
    WebEngineSetup::beforeApplication();
    const QTemporaryDir storage; // outlives the application, and so the engine's last writes
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 60;
    QTextStream out(stdout);

    gamesim::GameSim sim;
    const QTemporaryDir config;
    const QString configDir = config.path() + u"/config/"_s;
    if (!sim.start() || !WorldConfig::write(configDir, sim)) {
        out << "game world: " << sim.error() << Qt::endl;
        return 1;
    }
    WebEngineBrowserFactory factory(storage.path());
    std::unique_ptr<MainWindow> window =
        openLoggedIn(configDir, factory, sim.cityUrl(u"capital"_s));
    if (!window) {
        out << "login timed out" << Qt::endl;
        return 1;
    }
    BenchCpu::idle(kSettleMs);
    const double nothingOn = BenchCpu::percentWhileIdle(seconds);

    switchEverythingOn(*window);
    BenchCpu::idle(kSettleMs); // the first actions of switching on
    const qsizetype asked = sim.requests().size();
    const double on = BenchCpu::percentWhileIdle(seconds);
    const bool quiet = sim.requests().size() == asked; // nothing reached the game meanwhile

    out.setRealNumberNotation(QTextStream::FixedNotation);
    out.setRealNumberPrecision(2);
    out << "CPU over " << seconds << " s, of one core, the process and its children: "
        << "everything on " << on << " %, nothing on " << nothingOn << " %; "
        << (quiet ? "no tick fell due" : "A TICK FELL DUE") << Qt::endl;
    BenchFigure::print(out, u"CPU between ticks: everything on / nothing on"_s,
                       BenchFigure::number(on, 2) + u" %"_s,
                       BenchFigure::number(nothingOn, 2) + u" %"_s,
                       nothingOn > 0 ? on / nothingOn : 0, u"< 1 % of a core"_s,
                       BenchFigure::met(quiet && on < 1.0));
    window->close();
    window.reset();
    return quiet ? 0 : 1;
}
