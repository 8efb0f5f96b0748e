// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Two figures of the QtWebEngine adapter, against the local game world:
//  1. a DOM read (chat form field "sys" of frame 7) through the adapter, against a bare
//     runJavaScript of the same read: medians and their ratio, in one run, the two interleaved;
//  2. the time from navigate() of the game's top page to the last frame's documentComplete and
//     to the top page's documentComplete, against the engine's own loadFinished of the same load.
// Usage: bench-browser [reads] [loads]
#include "browser/webengine/WebEngineBrowser.h"
#include "browser/webengine/WebEngineBrowserFactory.h"
#include "browser/webengine/WebEngineSetup.h"
#include "browser/webengine/WebPage.h"
#include "gamesim/GameSim.h"
#include "support/EventLoopWait.h"
#include "support/WebEngineTestEnvironment.h"

#include "BenchFigure.h"
#include "BenchTiming.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWebEngineScript>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using BenchTiming::median;
using BenchTiming::milliseconds;

namespace {

bool waitFor(const std::function<bool()> &condition)
{
    return waitUntil(condition, 30000);
}

} // namespace

int main(int argc, char *argv[])
{
    WebEngineTestEnvironment::prepare();
    WebEngineSetup::beforeApplication();
    const QTemporaryDir storage; // outlives the application, and so the engine's last writes
    QApplication app(argc, argv);
    const int reads = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 2000;
    const int loads = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 30;
    QTextStream out(stdout);

    gamesim::GameSim sim;
    if (!sim.start()) {
        out << "game world: " << sim.error() << Qt::endl;
        return 1;
    }
    WebEngineBrowserFactory factory(storage.path());
    std::unique_ptr<WebEngineBrowser> browser(factory.create());
    const QString top = sim.cityUrl(u"capital"_s);

    // Page loads: the same navigation timed three ways.
    QList<double> lastFrame, topComplete, loadFinished;
    for (int i = 0; i < loads + 1; ++i) {
        QElapsedTimer timer;
        double lastFrameAt = 0, topAt = 0, finishedAt = 0;
        QObject context;
        QObject::connect(browser.get(), &Browser::documentComplete, &context,
                         [&](const QString &url) {
                             if (url == top)
                                 topAt = milliseconds(timer);
                             else
                                 lastFrameAt = milliseconds(timer);
                         });
        QObject::connect(browser->page(), &QWebEnginePage::loadFinished, &context,
                         [&] { finishedAt = milliseconds(timer); });
        timer.start();
        browser->navigate(QUrl(top));
        if (!waitFor([&] { return topAt > 0 && finishedAt > 0; })) {
            out << "page load timed out" << Qt::endl;
            return 1;
        }
        if (i == 0)
            continue; // warm-up: first start of the renderer
        lastFrame.append(lastFrameAt);
        topComplete.append(topAt);
        loadFinished.append(finishedAt);
    }

    // DOM reads, adapter and bare call in turn.
    const QString bare = u"window.frames[7].document.F1.sys.value"_s;
    QList<double> adapter, engine;
    for (int i = 0; i < reads + 10; ++i) {
        bool done = false;
        QElapsedTimer timer;
        timer.start();
        browser->readField(FrameRef::index(7), u"F1"_s, u"sys"_s,
                           [&](const DomResult<QString> &) { done = true; });
        waitFor([&] { return done; });
        const double throughAdapter = milliseconds(timer);

        done = false;
        timer.start();
        browser->page()->runJavaScript(bare, QWebEngineScript::MainWorld,
                                       [&](const QVariant &) { done = true; });
        waitFor([&] { return done; });
        const double bareCall = milliseconds(timer);
        if (i >= 10) { // the first calls after a load warm the renderer up
            adapter.append(throughAdapter);
            engine.append(bareCall);
        }
    }

    out.setRealNumberPrecision(3);
    out.setRealNumberNotation(QTextStream::FixedNotation);
    out << "DOM read round trip, median of " << reads << ": adapter " << median(adapter)
        << " ms, bare runJavaScript " << median(engine) << " ms, ratio "
        << median(adapter) / median(engine) << Qt::endl;
    out << "Top page load, median of " << loads << ": last frame documentComplete "
        << median(lastFrame) << " ms, top documentComplete " << median(topComplete)
        << " ms, loadFinished " << median(loadFinished) << " ms, ratio (top/loadFinished) "
        << median(topComplete) / median(loadFinished) << Qt::endl;

    using BenchFigure::number;
    const double readRatio = median(adapter) / median(engine);
    BenchFigure::print(out, u"DOM read: adapter / bare runJavaScript"_s,
                       number(median(adapter), 3) + u" ms"_s, number(median(engine), 3) + u" ms"_s,
                       readRatio, u"<= 1.10"_s, BenchFigure::met(readRatio <= 1.10));
    BenchFigure::print(out, u"frameset: last frame documentComplete / loadFinished"_s,
                       number(median(lastFrame), 1) + u" ms"_s,
                       number(median(loadFinished), 1) + u" ms"_s,
                       median(lastFrame) / median(loadFinished), u"-"_s, "-");
    BenchFigure::print(out, u"frameset: top documentComplete / loadFinished"_s,
                       number(median(topComplete), 1) + u" ms"_s,
                       number(median(loadFinished), 1) + u" ms"_s,
                       median(topComplete) / median(loadFinished), u"-"_s, "-");
    browser.reset();
    return 0;
}
