// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Many of the program's extra windows (ExtraBrowserWindow) on the game's information pages, in
// Chromium's default process model against the program's (its process model and the extra views'
// sleep policy):
//  - the time from opening the first window to the last page's load;
//  - the memory afterwards, once the policy has acted: PSS summed over the process and every
//    descendant (Chromium's zygote, renderers, utilities), from /proc/<pid>/smaps_rollup;
//  - the longest gap of a 20 ms timer while the windows open (the UI thread kept free);
//  - whether windows still work: a sample of them, the oldest included, raised again (one
//    restored from minimised) shows its page, title and body, and goes back and forward.
// The process model is fixed when the engine starts, so each model runs in a child process of
// its own: the parent starts itself with --child <model>.
// Usage: bench-extra-windows [windows] [--models default,ours] [--awake K] [--xcb]
//   models: default (Chromium's default process model, plain views drawn as Qt Quick chooses),
//   ours (the program's process model, sleep policy and choices for the display), and for
//   comparison per-site (the process model alone), default-sleep (the policy alone), display
//   (the drawing of the views and the allocation of their images alone), ours-frozen (the policy
//   freezing instead of discarding);
//   --xcb runs the children on the X display (under xvfb-run) instead of offscreen.
#include "browser/webengine/ExtraViewSleep.h"
#include "browser/webengine/ViewRendering.h"
#include "browser/webengine/WebEngineBrowser.h"
#include "browser/webengine/WebEngineBrowserFactory.h"
#include "browser/webengine/WebEngineSetup.h"
#include "browser/webengine/WebPage.h"
#include "extrawindows/ExtraBrowserWindow.h"
#include "extrawindows/ExtraWindows.h"
#include "extrawindows/WindowBar.h"
#include "gamesim/GameSim.h"
#include "gamesite/GameEndpoints.h"
#include "gamesite/GameSession.h"
#include "gamesite/GameUrlText.h"
#include "process/LargeAllocations.h"
#include "quickmagic/QuickMagic.h"
#include "settings/DisplaySettings.h"
#include "settings/OptionsRecord.h"
#include "settings/QuickMagicSettings.h"
#include "support/EventLoopWait.h"
#include "support/ProcessTree.h"
#include "support/ViewsDrawnBy.h"
#include "support/WebEngineTestEnvironment.h"

#include "BenchChild.h"
#include "BenchFigure.h"
#include "BenchInfoPages.h"
#include "BenchTiming.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QWebEngineView>
#include <QWidget>

#include <memory>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using BenchTiming::milliseconds;

namespace {

constexpr double kGoalMiB = 1.2 * 1024;
constexpr double kGoalTimeRatio = 0.5;
constexpr int kGoalGapMs = 100;
constexpr int kSettleMs = 5000;

struct Model {
    bool processModel; // the program's process model, or Chromium's default
    bool extraViews;   // views from createExtraView (the sleep policy), or plain ones
    bool frozen;       // the policy freezes instead of discarding
    bool display;      // the program's choices for the display: how the views are drawn
                       // (ViewRendering), where their images' memory comes from (LargeAllocations)
};

bool modelOf(const QString &name, Model &model)
{
    static const QHash<QString, Model> models = {{u"default"_s, {false, false, false, false}},
                                                 {u"ours"_s, {true, true, false, true}},
                                                 {u"per-site"_s, {true, false, false, false}},
                                                 {u"default-sleep"_s, {false, true, false, false}},
                                                 {u"display"_s, {false, false, false, true}},
                                                 {u"ours-frozen"_s, {true, true, true, true}}};
    if (!models.contains(name))
        return false;
    model = models.value(name);
    return true;
}

// PSS of a process and all its descendants, in KiB, and how many processes they are.
struct Memory {
    qint64 pssKiB = 0;
    qint64 rootKiB = 0; // of the process itself: the windows, views and the engine's browser side
    int processes = 0;
};

Memory memoryOfTree(qint64 root)
{
    const QList<qint64> tree = ProcessTree::withDescendants(root);
    return {ProcessTree::pssKiB(tree), ProcessTree::pssKiB({root}), int(tree.size())};
}

struct ExtraWindow {
    ExtraBrowserWindow *window =
        nullptr; // the program's extra window, which owns its browser and view
    WebEngineBrowser *browser = nullptr;
    QWebEngineView *view = nullptr;
    QStringList nicks; // the pages it visits, in order: two for the sampled windows
    int loaded = 0;    // of those pages
};

// The program's factory, with plain views in place of the extra windows' sleeping ones: the
// windows of Chromium's default model as a browser without the policy would show them.
class PlainViewFactory : public BrowserFactory {
public:
    explicit PlainViewFactory(WebEngineBrowserFactory &factory) : m_factory(factory) {}
    Browser *create(QObject *parent) override { return m_factory.create(parent); }
    QWidget *createView(Browser *browser, QWidget *parent) override
    {
        return m_factory.createView(browser, parent);
    }
    QWidget *createExtraView(Browser *browser, QWidget *parent) override
    {
        return m_factory.createView(browser, parent);
    }
    void setPageDialogs(PageDialogs *dialogs) override { m_factory.setPageDialogs(dialogs); }
    void clearCookies() override { m_factory.clearCookies(); }
    void clearCache() override { m_factory.clearCache(); }

private:
    WebEngineBrowserFactory &m_factory;
};

// An extra window opened as "Новое окно" opens one; the benchmark navigates it.
void openExtraWindow(ExtraWindows &extraWindows, ExtraWindow &extra)
{
    extra.window = extraWindows.openNewWindow();
    extra.browser = static_cast<WebEngineBrowser *>(extra.window->browser());
    extra.view = extra.window->findChild<QWebEngineView *>();
}

QString infoUrl(const QString &city, const QString &nick)
{
    return BenchInfoPages::url(city, nick);
}

QString titleOf(const QString &nick)
{
    return BenchInfoPages::title(nick);
}

// Waits until the window shows the page of `nick`: its address, title and body.
bool showsPage(ExtraWindow &extra, const QString &city, const QString &nick)
{
    const QString url = infoUrl(city, nick);
    bool asking = false;
    bool bodyShown = false;
    return waitUntil(
        [&] {
            WebPage *page = extra.browser->page();
            if (page->lifecycleState() != QWebEnginePage::LifecycleState::Active ||
                extra.browser->busy() || QString::fromLatin1(page->url().toEncoded()) != url)
                return false;
            if (!asking && !bodyShown) {
                asking = true;
                extra.browser->bodyHtml(FrameRef::top(), [&](const DomResult<QString> &body) {
                    asking = false;
                    bodyShown = body.ok() && body.value().contains(nick);
                });
            }
            return bodyShown && page->title() == titleOf(nick);
        },
        30000);
}

// A sampled window raised again: its page, then back and forward through its history.
bool usable(ExtraWindow &extra, const QString &city, bool restore, QTextStream &out)
{
    if (restore) {
        extra.window->showMinimized();
        waitUntil([] { return false; }, 1000);
        extra.window->showNormal();
    }
    extra.window->raise();
    extra.window->activateWindow();
    const QString first = extra.nicks.first();
    const QString last = extra.nicks.last();
    const bool shown = showsPage(extra, city, last);
    extra.view->back();
    const bool back = shown && showsPage(extra, city, first);
    extra.view->forward();
    const bool forward = back && showsPage(extra, city, last);
    if (!forward)
        out << "  window of " << last << ": page " << (shown ? "shown" : "NOT shown") << ", back "
            << (back ? "works" : "FAILS") << ", forward " << (forward ? "works" : "FAILS")
            << " (at " << extra.browser->page()->url().toEncoded() << ", \""
            << extra.browser->page()->title() << "\")" << Qt::endl;
    return forward;
}

int child(const QString &name, int count, int awake, int argc, char *argv[])
{
    Model model{};
    if (!modelOf(name, model))
        return 2;
    if (model.display)
        LargeAllocations::returnToSystemWhenFreed();
    WebEngineTestEnvironment::prepare();
    if (model.processModel)
        WebEngineSetup::beforeApplication();
    else
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    const QTemporaryDir storage; // outlives the application, and so the engine's last writes
    QApplication app(argc, argv);
    if (model.display)
        ViewRendering::chooseForDisplay();
    QTextStream out(stdout);

    gamesim::GameSim sim;
    if (!sim.start()) {
        out << "game world: " << sim.error() << Qt::endl;
        return 1;
    }
    QStringList nicks;
    for (const gamesim::Player &player : sim.world().players)
        nicks.append(player.nick);
    const QString city = sim.cityUrl(u"capital"_s);
    WebEngineBrowserFactory factory(storage.path());
    factory.extraViewSleep()->setAwakeWindows(awake);
    if (model.frozen)
        factory.extraViewSleep()->setSleepState(QWebEnginePage::LifecycleState::Frozen);
    PlainViewFactory plainViews(factory);

    // The extra windows as the main window has them, over a game view shown on the game's top
    // page, as the program's is before any extra window opens.
    const QTemporaryDir config;
    const GameEndpoints endpoints{SiteSettings()};
    GameSession session;
    OptionsRecord options = OptionsRecord::defaults();
    QWidget gameWindow;
    Browser *gameBrowser = factory.create(&gameWindow);
    factory.createView(gameBrowser, &gameWindow)->resize(800, 600);
    gameWindow.resize(800, 600);
    gameWindow.show();
    gameBrowser->navigate(QUrl::fromEncoded(city.toLatin1()));
    waitUntil([gameBrowser] { return static_cast<WebEngineBrowser *>(gameBrowser)->settled(); });
    const QuickMagic quickMagic(*gameBrowser, QuickMagicSettings(options));
    WindowBar bar(nullptr);
    ExtraWindows extraWindows(
        ExtraWindowContext{model.extraViews ? static_cast<BrowserFactory &>(factory) : plainViews,
                           *gameBrowser, endpoints, session, DisplaySettings(options), quickMagic,
                           config.path(), [] {}},
        bar);

    // The oldest, one from the middle and the newest get a history of two pages.
    const QList<int> sample = {0, 1, count / 2, count - 1};
    std::vector<std::unique_ptr<ExtraWindow>> windows;
    int loadedWindows = 0;

    QElapsedTimer timer;
    QElapsedTimer gapTimer;
    double longestGap = 0;
    QTimer ticker;
    ticker.setInterval(20);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestGap = qMax(longestGap, milliseconds(gapTimer));
        gapTimer.start();
    });

    std::function<void()> openNext = [&] {
        const int index = int(windows.size());
        auto extra = std::make_unique<ExtraWindow>();
        extra->nicks = {nicks[index % nicks.size()]};
        if (sample.contains(index))
            extra->nicks.append(nicks[(index + 1) % nicks.size()]);
        openExtraWindow(extraWindows, *extra);
        ExtraWindow *raw = extra.get();
        QObject::connect(
            raw->browser, &Browser::documentComplete, raw->browser, [&, raw](const QString &url) {
                if (raw->loaded >= raw->nicks.size() ||
                    url != infoUrl(city, raw->nicks[raw->loaded]))
                    return;
                if (++raw->loaded < raw->nicks.size())
                    raw->browser->navigate(
                        QUrl::fromEncoded(infoUrl(city, raw->nicks[raw->loaded]).toLatin1()));
                else
                    ++loadedWindows;
            });
        raw->browser->navigate(QUrl::fromEncoded(infoUrl(city, raw->nicks.first()).toLatin1()));
        windows.push_back(std::move(extra));
        if (int(windows.size()) < count)
            QTimer::singleShot(0, openNext);
    };

    timer.start();
    gapTimer.start();
    ticker.start();
    QTimer::singleShot(0, openNext);
    if (!waitUntil([&] { return loadedWindows == count; }, 60000 + count * 1000)) {
        out << "loads timed out: " << loadedWindows << " of " << count << Qt::endl;
        for (size_t i = 0; i < windows.size(); ++i) {
            const ExtraWindow &extra = *windows[i];
            if (extra.loaded < extra.nicks.size())
                out << "  window " << i << " at " << extra.browser->page()->url().toEncoded()
                    << ", loaded " << extra.loaded << " of " << extra.nicks.size() << ", state "
                    << int(extra.browser->page()->lifecycleState()) << ", busy "
                    << extra.browser->busy() << Qt::endl;
        }
        return 1;
    }
    const double openMs = milliseconds(timer);
    ticker.stop();
    out << name << ": " << count << " windows loaded" << Qt::endl;

    waitUntil([] { return false; }, kSettleMs);
    const Memory memory = memoryOfTree(getpid());
    int sleeping = 0;
    for (const auto &extra : windows)
        sleeping +=
            extra->browser->page()->lifecycleState() != QWebEnginePage::LifecycleState::Active;

    out << name << ": memory measured, " << sleeping << " pages asleep" << Qt::endl;
    const QString drawnBy = viewsDrawnBy();
    bool allUsable = true;
    for (int i = 0; i < sample.size(); ++i)
        allUsable = usable(*windows[size_t(sample[i])], city, i == 1, out) && allUsable;

    out << "result " << name << ' ' << count << ' ' << qRound64(openMs) << ' ' << memory.pssKiB
        << ' ' << memory.rootKiB << ' ' << memory.processes << ' ' << sleeping << ' '
        << qRound64(longestGap) << ' ' << (allUsable ? 1 : 0) << ' ' << drawnBy << Qt::endl;
    windows.clear();
    extraWindows.closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}

struct Figures {
    QString model;
    int windows = 0;
    double openMs = 0;
    double pssMiB = 0;
    double rootMiB = 0;
    int processes = 0;
    int sleeping = 0;
    int longestGapMs = 0;
    bool usable = false;
    QString drawnBy; // Qt Quick's graphics API drawing the views
};

bool runChild(const QString &model, int windows, int awake, bool xcb, Figures &figures,
              QTextStream &out)
{
    const std::optional<QStringList> lines =
        runBenchChild(model, {QString::number(windows), QString::number(awake)}, xcb, out);
    if (!lines)
        return false;
    for (const QString &line : *lines) {
        const QStringList f = line.split(u' ');
        if (f.value(0) != "result"_L1) {
            if (!line.isEmpty())
                out << line << Qt::endl;
            continue;
        }
        if (f.size() < 11)
            return false;
        figures.model = f[1];
        figures.windows = f[2].toInt();
        figures.openMs = f[3].toDouble();
        figures.pssMiB = f[4].toDouble() / 1024;
        figures.rootMiB = f[5].toDouble() / 1024;
        figures.processes = f[6].toInt();
        figures.sleeping = f[7].toInt();
        figures.longestGapMs = f[8].toInt();
        figures.usable = f[9] == "1"_L1;
        figures.drawnBy = f[10];
        return true;
    }
    return false;
}

// The program's figures against the default model's, and the goals, as run-all.sh gathers them.
void printFigures(QTextStream &out, const QHash<QString, Figures> &results, int windows,
                  const QString &where)
{
    using BenchFigure::number;
    const Figures &ours = results.value(u"ours"_s);
    const bool haveBase = results.contains(u"default"_s);
    const Figures &base = results.value(u"default"_s);
    out.setRealNumberPrecision(2);
    out << "ours: PSS " << ours.pssMiB / kGoalMiB << " of the goal (1.2 GiB)";
    if (haveBase)
        out << ", memory " << ours.pssMiB / base.pssMiB << " of default, open time "
            << ours.openMs / base.openMs << " of default (goal at most " << kGoalTimeRatio << ")";
    out << Qt::endl;
    const QString figure = u"%1 windows %2: "_s.arg(windows).arg(where);
    BenchFigure::print(out, figure + u"memory / default model"_s,
                       number(ours.pssMiB, 0) + u" MiB"_s,
                       haveBase ? number(base.pssMiB, 0) + u" MiB"_s : u"-"_s,
                       haveBase ? ours.pssMiB / base.pssMiB : 0, u"<= 1229 MiB"_s,
                       BenchFigure::met(ours.pssMiB <= kGoalMiB));
    if (haveBase) {
        const double ratio = ours.openMs / base.openMs;
        BenchFigure::print(out, figure + u"opening time / default model"_s,
                           number(ours.openMs / 1000, 1) + u" s"_s,
                           number(base.openMs / 1000, 1) + u" s"_s, ratio, u"<= 0.50"_s,
                           BenchFigure::met(ratio <= kGoalTimeRatio));
    }
    BenchFigure::print(
        out, figure + u"longest 20 ms timer gap / default"_s,
        number(ours.longestGapMs, 0) + u" ms"_s,
        haveBase ? number(base.longestGapMs, 0) + u" ms"_s : u"-"_s,
        haveBase && base.longestGapMs > 0 ? double(ours.longestGapMs) / base.longestGapMs : 0,
        u"<= 100 ms"_s, BenchFigure::met(ours.longestGapMs <= kGoalGapMs));
    BenchFigure::print(out, figure + u"sampled windows usable"_s, ours.usable ? u"yes"_s : u"no"_s,
                       u"-"_s, 0, u"all"_s, BenchFigure::met(ours.usable));
}

} // namespace

int main(int argc, char *argv[])
{
    const QStringList arguments = commandArguments(argc, argv);
    if (arguments.value(0) == "--child"_L1)
        return child(arguments.value(1), arguments.value(2).toInt(), arguments.value(3).toInt(),
                     argc, argv);

    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    int windows = 200;
    int awake = 10;
    bool xcb = false;
    QStringList models = {u"default"_s, u"ours"_s};
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--models"_L1)
            models = arguments.value(++i).split(u',');
        else if (arguments[i] == "--awake"_L1)
            awake = arguments.value(++i).toInt();
        else if (arguments[i] == "--xcb"_L1)
            xcb = true;
        else
            windows = qMax(4, arguments[i].toInt());
    }

    out.setRealNumberNotation(QTextStream::FixedNotation);
    QHash<QString, Figures> results;
    for (const QString &model : std::as_const(models)) {
        Model known{};
        if (!modelOf(model, known)) {
            out << "unknown model: " << model << Qt::endl;
            return 2;
        }
        Figures figures;
        if (!runChild(model, windows, awake, xcb, figures, out))
            return 1;
        results.insert(model, figures);
        out.setRealNumberPrecision(1);
        out << model << ": " << windows << " windows open in " << figures.openMs / 1000
            << " s; PSS " << figures.pssMiB << " MiB in " << figures.processes
            << " processes (this one " << figures.rootMiB << " MiB), " << figures.pssMiB / windows
            << " MiB per window; " << figures.sleeping << " pages asleep; longest timer gap "
            << figures.longestGapMs << " ms; sampled windows "
            << (figures.usable ? "usable" : "NOT usable") << "; views drawn by " << figures.drawnBy
            << Qt::endl;
    }
    if (results.contains(u"ours"_s))
        printFigures(out, results, windows, xcb ? u"on the X display"_s : u"offscreen"_s);
    return 0;
}
