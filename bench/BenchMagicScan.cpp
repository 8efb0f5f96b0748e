// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The quick magic scan of a main page with 30 magic calls, through the QtWebEngine adapter
// against the local game world: the whole scan (one DOM read of the main frame plus the parse)
// against the DOM read alone, medians of the two run in turn and their ratio; and the parse
// alone on the same text.
// Usage: bench-magic-scan [scans]
#include "browser/webengine/WebEngineBrowser.h"
#include "browser/webengine/WebEngineBrowserFactory.h"
#include "browser/webengine/WebEngineSetup.h"
#include "gamesim/GameSim.h"
#include "gamesite/GameFrames.h"
#include "quickmagic/MagicTable.h"
#include "quickmagic/QuickMagic.h"
#include "settings/OptionsRecord.h"
#include "settings/QuickMagicSettings.h"
#include "support/EventLoopWait.h"
#include "support/WebEngineTestEnvironment.h"

#include "BenchFigure.h"
#include "BenchTiming.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using BenchTiming::median;
using BenchTiming::milliseconds;

namespace {

// Half of the calls of each kind, every one a full row.
gamesim::World thirtyMagic()
{
    gamesim::World world = gamesim::World::defaults();
    world.magic.clear();
    for (int i = 1; i <= MagicTable::MaxRows; ++i) {
        const bool useKind = i % 2 == 0;
        world.magic.append({useKind, u"Заклинание %1"_s.arg(i), u"/magic.pl"_s, u"use%1"_s.arg(i),
                            useKind ? u"x"_s : QString(), QString::number(i)});
    }
    return world;
}

} // namespace

int main(int argc, char *argv[])
{
    WebEngineTestEnvironment::prepare();
    WebEngineSetup::beforeApplication();
    const QTemporaryDir storage; // outlives the application, and so the engine's last writes
    QApplication app(argc, argv);
    const int scans = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000;
    QTextStream out(stdout);

    gamesim::GameSim sim(thirtyMagic());
    if (!sim.start()) {
        out << "game world: " << sim.error() << Qt::endl;
        return 1;
    }
    WebEngineBrowserFactory factory(storage.path());
    std::unique_ptr<WebEngineBrowser> browser(factory.create());
    const QString top = sim.cityUrl(u"capital"_s);
    bool loaded = false;
    QObject::connect(browser.get(), &Browser::documentComplete, browser.get(),
                     [&](const QString &url) { loaded = loaded || url == top; });
    browser->navigate(QUrl(top));
    if (!waitUntil([&] { return loaded; }, 30000)) {
        out << "page load timed out" << Qt::endl;
        return 1;
    }

    OptionsRecord options = OptionsRecord::defaults();
    QuickMagic magic(*browser, QuickMagicSettings(options));
    bool scanned = false;
    QObject::connect(&magic, &QuickMagic::tableChanged, &magic, [&] { scanned = true; });
    QString html;
    QList<double> whole, readOnly;
    for (int i = 0; i < scans + 10; ++i) {
        QElapsedTimer timer;
        scanned = false;
        timer.start();
        magic.scanMagic();
        waitUntil([&] { return scanned; }, 30000);
        const double scan = milliseconds(timer);

        bool read = false;
        timer.start();
        browser->rootHtml(GameFrames::mainGame(), [&](const DomResult<QString> &result) {
            html = result.value();
            read = true;
        });
        waitUntil([&] { return read; }, 30000);
        const double domRead = milliseconds(timer);
        if (i >= 10) { // the first calls warm the renderer up
            whole.append(scan);
            readOnly.append(domRead);
        }
    }
    if (magic.table().magicCount() != MagicTable::MaxRows) {
        out << "the scan found " << magic.table().magicCount() << " rows, not 30" << Qt::endl;
        return 1;
    }

    QList<double> parse;
    for (int i = 0; i < scans; ++i) {
        QElapsedTimer timer;
        timer.start();
        const MagicTable table = MagicTable::scan(html);
        parse.append(milliseconds(timer));
        if (table.magicCount() != MagicTable::MaxRows)
            return 1;
    }

    out.setRealNumberPrecision(3);
    out.setRealNumberNotation(QTextStream::FixedNotation);
    out << "ScanMagic of a main page with 30 calls (" << html.size() << " characters), median of "
        << scans << ": whole scan " << median(whole) << " ms, DOM read alone " << median(readOnly)
        << " ms, ratio " << median(whole) / median(readOnly) << "; parse alone "
        << median(parse) * 1000 << " us" << Qt::endl;
    BenchFigure::print(out, u"ScanMagic / its DOM read"_s,
                       BenchFigure::number(median(whole), 3) + u" ms"_s,
                       BenchFigure::number(median(readOnly), 3) + u" ms"_s,
                       median(whole) / median(readOnly), u"-"_s, "-");
    browser.reset();
    return 0;
}
