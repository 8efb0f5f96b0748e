// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Rounds of opening and closing many windows on the game's information pages, as the soak test
// does, with the program's extra windows against windows of the bare engine: how much the
// program's own process (widgets, views and the engine's browser side, which runs in it) keeps
// after each round once everything is closed and has settled. Each model runs in a child
// process of its own, with the same Chromium switches (the program's process model):
//   bare     plain QWebEngineViews, each with its own QWebEnginePage, on one profile;
//   reuse    the same views made once: each round shows them again and loads the new pages
//            into them, and closing only hides them;
//   channel  the same with what our browser adds to a page: the frame-event script in the
//            profile and a web channel with its bridge on every page;
//   browser  the program's browsers (WebEngineBrowser) with the extra windows' views (the sleep
//            policy), each in a plain window;
//   ours     the program logged in, its extra windows (ExtraBrowserWindow) opened as an
//            information page opens them, half closed from their entries on the bar, the rest
//            all at once.
// Before each measurement every renderer holding a page collects its garbage.
// The program's process memory is told apart: private (its heaps, which a leak or the heap's
// fragmentation raises), shared with the renderers, and what the allocator has handed out and
// not had back (a leak raises it, fragmentation does not). --smaps keeps /proc/self/smaps of
// the child after each round in DIR, to see which mappings grew; --decay follows the heap in use
// (MiB) every 2 s for S seconds after the windows closed, before the settled measurement.
// --xcb runs the children on the X display (under xvfb-run) instead of offscreen, and --gpu
// without Chromium's --disable-gpu, so that pages are drawn with OpenGL where the display has it.
// Usage: bench-extra-windows-soak [--rounds N] [--windows M] [--models bare,ours] [--smaps DIR]
//                                 [--decay S] [--xcb] [--gpu]
#include "app/MainWindow.h"
#include "browser/webengine/FrameEventBridge.h"
#include "browser/webengine/FrameEventScript.h"
#include "browser/webengine/ViewRendering.h"
#include "browser/webengine/WebEngineBrowser.h"
#include "browser/webengine/WebEngineBrowserFactory.h"
#include "browser/webengine/WebEngineSetup.h"
#include "browser/webengine/WebPage.h"
#include "extrawindows/ExtraBrowserWindow.h"
#include "extrawindows/ExtraWindows.h"
#include "gamesim/GameSim.h"
#include "process/LargeAllocations.h"
#include "support/EventLoopWait.h"
#include "support/SettledMemory.h"
#include "support/ViewsDrawnBy.h"
#include "support/WebEngineTestEnvironment.h"
#include "support/WorldConfig.h"

#include "LoggedInWindow.h"
#include "RendererGarbage.h"

#include "BenchChild.h"
#include "BenchFigure.h"
#include "BenchInfoPages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QWebChannel>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

#include <memory>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// As the soak test: Chromium gives back what closed pages held some seconds after they went.
constexpr int kSettleMs = 10000;
const QStringList kModels = {u"bare"_s, u"reuse"_s, u"channel"_s, u"browser"_s, u"ours"_s};

// One window of a round: gone once closed; `shown` tells when its page has loaded.
struct Opened {
    QPointer<QWidget> window;
    std::function<bool()> shown;
};

// What a model does in a round.
struct Model {
    std::function<Opened(const QString &nick)> open;
    std::function<void(const QList<Opened> &)> closeAll;
    bool keepsWindows = false; // closed windows are hidden, not deleted
};

QString line(const char *word, int round, qint64 openMs, const SettledMemory::Reading &m)
{
    return u"%1 %2 %3 %4 %5 %6 %7 %8 %9 %10"_s.arg(QString::fromLatin1(word))
        .arg(round)
        .arg(openMs)
        .arg(m.pssKiB)
        .arg(m.ownKiB)
        .arg(m.ownAnonKiB)
        .arg(m.ownShmemKiB)
        .arg(m.heapKiB)
        .arg(m.renderers)
        .arg(m.privateKiB);
}

void closePlainWindows(const QList<Opened> &opened)
{
    for (const Opened &o : opened) {
        if (o.window)
            o.window->close();
    }
}

// A page of the bare engine in a window of its own, deleted on close.
Opened openPlain(QWebEngineProfile *profile, const QString &url, const QString &title,
                 QWebChannel *(*channelFor)(QWebEnginePage *))
{
    auto *view = new QWebEngineView;
    view->setAttribute(Qt::WA_DeleteOnClose);
    auto *page = new QWebEnginePage(profile, view);
    if (channelFor)
        page->setWebChannel(channelFor(page), QWebEngineScript::ApplicationWorld);
    view->setPage(page);
    view->resize(709, 495);
    view->show();
    page->load(QUrl::fromEncoded(url.toLatin1()));
    return {view, [page = QPointer(page), title] { return page && page->title() == title; }};
}

// The views of the reuse model, made as the first round needs them and kept hidden between
// rounds: the next window opened shows the next of them again and loads the new page into it.
struct ReusedViews {
    std::vector<std::unique_ptr<QWebEngineView>> views;
    size_t next = 0;

    Opened open(QWebEngineProfile *profile, const QString &url, const QString &title)
    {
        if (next == views.size()) {
            auto view = std::make_unique<QWebEngineView>();
            view->setPage(new QWebEnginePage(profile, view.get()));
            view->resize(709, 495);
            views.push_back(std::move(view));
        }
        QWebEngineView *view = views[next++].get();
        QWebEnginePage *page = view->page();
        view->show();
        // The page there still has the title of the last round's: its new load tells it shown.
        auto loaded = std::make_shared<bool>(false);
        QObject::connect(
            page, &QWebEnginePage::loadFinished, page, [loaded] { *loaded = true; },
            Qt::SingleShotConnection);
        page->load(QUrl::fromEncoded(url.toLatin1()));
        return {view, [page = QPointer(page), title, loaded] {
                    return *loaded && page && page->title() == title;
                }};
    }

    void closeAll(const QList<Opened> &opened)
    {
        for (const Opened &o : opened) {
            if (o.window)
                o.window->hide();
        }
        next = 0;
    }
};

QWebChannel *channelWithBridge(QWebEnginePage *page)
{
    auto *channel = new QWebChannel(page);
    channel->registerObject(u"frameEvents"_s, new FrameEventBridge(channel));
    return channel;
}

void keepSmaps(const QString &dir, const QString &model, int round)
{
    if (dir.isEmpty())
        return;
    // Read as it is: a file of /proc tells no size, which QFile::copy goes by.
    QFile smaps(u"/proc/self/smaps"_s);
    QFile kept(u"%1/%2-%3.smaps"_s.arg(dir, model).arg(round));
    if (smaps.open(QIODevice::ReadOnly) && kept.open(QIODevice::WriteOnly))
        kept.write(smaps.readAll());
}

int child(const QString &name, int rounds, int windowCount, const QString &smapsDir,
          int decaySeconds, bool gpu, int argc, char *argv[])
{
    const bool program = name == "browser"_L1 || name == "ours"_L1;
    if (program)
        LargeAllocations::returnToSystemWhenFreed();
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") +
                                              (gpu ? "" : " --disable-gpu") +
                                              " --js-flags=--expose-gc");
    WebEngineTestEnvironment::prepare();
    WebEngineSetup::beforeApplication();
    const QTemporaryDir storage; // outlives the application, and so the engine's last writes
    QApplication app(argc, argv);
    if (program)
        ViewRendering::chooseForDisplay(); // the program's views, drawn as the program draws them
    QTextStream out(stdout);
    const QTemporaryDir config;
    const QString configDir = config.path() + u"/config/"_s;
    gamesim::GameSim sim;
    if (!sim.start() || !WorldConfig::write(configDir, sim)) {
        out << "game world: " << sim.error() << Qt::endl;
        return 1;
    }
    QStringList nicks;
    for (const gamesim::Player &player : sim.world().players)
        nicks.append(player.nick);
    const QString city = sim.cityUrl(u"capital"_s);

    // Every model has the game's top page open in a main view, as the program has.
    auto factory = std::make_unique<WebEngineBrowserFactory>(storage.path());
    std::unique_ptr<QWebEngineProfile> bareProfile;
    std::unique_ptr<QWebEngineView> mainView;
    std::unique_ptr<MainWindow> mainWindow;
    std::unique_ptr<Browser> mainBrowser;
    ReusedViews reused;
    Model model;
    if (name == "bare"_L1 || name == "reuse"_L1 || name == "channel"_L1) {
        bareProfile = std::make_unique<QWebEngineProfile>(u"bench"_s);
        bareProfile->setPersistentStoragePath(storage.path() + u"/bare"_s);
        bareProfile->setCachePath(storage.path() + u"/bare/cache"_s);
        QWebChannel *(*channelFor)(QWebEnginePage *) = nullptr;
        if (name == "channel"_L1) {
            bareProfile->scripts()->insert(FrameEventScript::build());
            channelFor = channelWithBridge;
        }
        QWebEngineProfile *profile = bareProfile.get();
        mainView = std::make_unique<QWebEngineView>();
        auto *mainPage = new QWebEnginePage(profile, mainView.get());
        if (channelFor)
            mainPage->setWebChannel(channelFor(mainPage), QWebEngineScript::ApplicationWorld);
        mainView->setPage(mainPage);
        mainView->show();
        bool loaded = false;
        QObject::connect(mainPage, &QWebEnginePage::loadFinished, [&loaded] { loaded = true; });
        mainPage->load(QUrl::fromEncoded(city.toLatin1()));
        waitUntil([&] { return loaded; });
        if (name == "reuse"_L1) {
            model.open = [profile, city, &reused](const QString &nick) {
                return reused.open(profile, BenchInfoPages::url(city, nick),
                                   BenchInfoPages::title(nick));
            };
            model.closeAll = [&reused](const QList<Opened> &opened) { reused.closeAll(opened); };
            model.keepsWindows = true;
        } else {
            model.open = [profile, city, channelFor](const QString &nick) {
                return openPlain(profile, BenchInfoPages::url(city, nick),
                                 BenchInfoPages::title(nick), channelFor);
            };
            model.closeAll = closePlainWindows;
        }
    } else if (name == "browser"_L1) {
        mainBrowser.reset(factory->create());
        mainView.reset(
            static_cast<QWebEngineView *>(factory->createView(mainBrowser.get(), nullptr)));
        mainView->show();
        mainBrowser->navigate(QUrl::fromEncoded(city.toLatin1()));
        waitUntil([&] { return static_cast<WebEngineBrowser *>(mainBrowser.get())->settled(); });
        WebEngineBrowserFactory *browsers = factory.get();
        model.open = [browsers, city](const QString &nick) {
            auto *window = new QWidget;
            window->setAttribute(Qt::WA_DeleteOnClose);
            Browser *browser = browsers->create(window);
            QWidget *view = browsers->createExtraView(browser, window);
            view->resize(709, 495);
            window->resize(709, 495);
            window->show();
            browser->navigate(QUrl::fromEncoded(BenchInfoPages::url(city, nick).toLatin1()));
            auto *page = static_cast<WebEngineBrowser *>(browser)->page();
            return Opened{window, [page = QPointer(page), title = BenchInfoPages::title(nick)] {
                              return page && page->title() == title;
                          }};
        };
        model.closeAll = closePlainWindows;
    } else {
        mainWindow = openLoggedIn(configDir, *factory, city);
        if (!mainWindow) {
            out << "failed login" << Qt::endl;
            return 1;
        }
        ExtraWindows *extra = mainWindow->extraWindows();
        model.open = [extra](const QString &nick) {
            ExtraBrowserWindow *window = extra->openInfoWindow(nick);
            return Opened{window, [window = QPointer(window), title = BenchInfoPages::title(nick)] {
                              return window && window->windowTitle() == title;
                          }};
        };
        model.closeAll = [extra, windowCount](const QList<Opened> &) {
            for (int slot = 1; slot <= windowCount / 2; ++slot)
                extra->closeEntryClick(slot);
            extra->closeAll();
        };
    }

    const auto collect = RendererGarbage::collect;
    out << "platform " << QGuiApplication::platformName() << " chromium-gpu "
        << (gpu ? "on" : "off") << Qt::endl;
    const SettledMemory::Reading base = SettledMemory::settled(collect, 3000);
    out << line("base", 0, 0, base) << Qt::endl;
    keepSmaps(smapsDir, name, 0);
    for (int round = 1; round <= rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        QList<Opened> opened;
        for (int i = 0; i < windowCount; ++i)
            opened.append(model.open(nicks[i % nicks.size()]));
        const bool shown = waitUntil(
            [&] {
                return std::all_of(opened.cbegin(), opened.cend(),
                                   [](const Opened &o) { return o.shown(); });
            },
            60000 + windowCount * 500);
        if (!shown) {
            out << name << ": pages not shown in round " << round << Qt::endl;
            return 1;
        }
        const qint64 openMs = timer.elapsed();
        if (round == 1)
            out << "scene graph " << viewsDrawnBy() << Qt::endl;
        const auto anyOpen = [&] {
            return std::any_of(opened.cbegin(), opened.cend(), [&](const Opened &o) {
                return !o.window.isNull() && (!model.keepsWindows || o.window->isVisible());
            });
        };
        // From the event loop, as a click closes them: closed from outside any loop, the render
        // widgets the engine deletes later would wait for the next round.
        QTimer::singleShot(0, [&] { model.closeAll(opened); });
        waitUntil([&] { return !anyOpen(); }, 10000);
        if (anyOpen()) {
            out << name << ": windows left open in round " << round << Qt::endl;
            return 1;
        }
        waitUntil([&] { return SettledMemory::now().renderers <= base.renderers; }, 10000);
        if (decaySeconds > 0) {
            QElapsedTimer since;
            since.start();
            out << "decay";
            while (since.elapsed() < decaySeconds * 1000) {
                waitUntil([] { return false; }, 2000);
                out << ' ' << since.elapsed() / 1000 << "s:" << SettledMemory::now().heapKiB / 1024;
            }
            out << Qt::endl;
        }
        out << line("round", round, openMs, SettledMemory::settled(collect, kSettleMs)) << Qt::endl;
        keepSmaps(smapsDir, name, round);
        int quick = 0;
        int hiddenTop = 0;
        for (QWidget *w : QApplication::allWidgets()) {
            quick += w->inherits("QQuickWidget");
            hiddenTop += w->isWindow() && !w->isVisible();
        }
        out << "widgets " << QApplication::allWidgets().size() << " quick " << quick
            << " hidden-windows " << hiddenTop << Qt::endl;
    }
    mainWindow.reset();
    mainView.reset();
    mainBrowser.reset();
    reused.views.clear(); // their pages go before their profile
    bareProfile.reset();
    factory.reset();
    return 0;
}

struct Figures {
    SettledMemory::Reading first;
    SettledMemory::Reading last;
    int rounds = 0;
    qint64 openMs = 0;
};

double mib(qint64 kib)
{
    return kib / 1024.0;
}

bool runChild(const QString &model, int rounds, int windows, const QString &smapsDir,
              int decaySeconds, bool xcb, bool gpu, Figures &figures, QTextStream &out)
{
    const std::optional<QStringList> lines =
        runBenchChild(model,
                      {QString::number(rounds), QString::number(windows), smapsDir,
                       QString::number(decaySeconds), gpu ? u"gpu"_s : u"no-gpu"_s},
                      xcb, out);
    if (!lines)
        return false;
    out << model << ":" << Qt::endl;
    for (const QString &text : *lines) {
        const QStringList f = text.split(u' ');
        if (f.size() != 10 || (f[0] != "base"_L1 && f[0] != "round"_L1)) {
            if (!text.isEmpty())
                out << "  " << text << Qt::endl;
            continue;
        }
        const SettledMemory::Reading m{f[3].toLongLong(),
                                       f[4].toLongLong(),
                                       f[5].toLongLong(),
                                       f[6].toLongLong(),
                                       f[7].toLongLong(),
                                       f[8].toInt(),
                                       0,
                                       f[9].toLongLong()};
        out << "  " << f[0] << ' ' << f[1] << ": total " << mib(m.pssKiB) << " MiB ("
            << mib(m.privateKiB) << " of its own), program " << mib(m.ownKiB) << " (private "
            << mib(m.ownAnonKiB) << ", shared " << mib(m.ownShmemKiB) << ", heap in use "
            << mib(m.heapKiB) << "), " << m.renderers << " renderers";
        if (f[0] == "round"_L1)
            out << "; opened in " << f[2].toLongLong() / 1000.0 << " s";
        out << Qt::endl;
        if (f[0] != "round"_L1)
            continue;
        if (figures.rounds == 0)
            figures.first = m;
        figures.last = m;
        figures.openMs += f[2].toLongLong();
        ++figures.rounds;
    }
    return figures.rounds == rounds;
}

} // namespace

int main(int argc, char *argv[])
{
    const QStringList arguments = commandArguments(argc, argv);
    if (arguments.value(0) == "--child"_L1)
        return child(arguments.value(1), arguments.value(2).toInt(), arguments.value(3).toInt(),
                     arguments.value(4), arguments.value(5).toInt(), arguments.value(6) == "gpu"_L1,
                     argc, argv);

    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    out.setRealNumberNotation(QTextStream::FixedNotation);
    out.setRealNumberPrecision(1);
    int rounds = 5;
    int windows = 200;
    QStringList models = {u"bare"_s, u"ours"_s};
    QString smapsDir;
    int decaySeconds = 0;
    bool xcb = false;
    bool gpu = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--rounds"_L1)
            rounds = qMax(2, arguments.value(++i).toInt());
        else if (arguments[i] == "--windows"_L1)
            windows = qMax(1, arguments.value(++i).toInt());
        else if (arguments[i] == "--models"_L1)
            models = arguments.value(++i).split(u',');
        else if (arguments[i] == "--smaps"_L1)
            smapsDir = arguments.value(++i);
        else if (arguments[i] == "--decay"_L1)
            decaySeconds = arguments.value(++i).toInt();
        else if (arguments[i] == "--xcb"_L1)
            xcb = true;
        else if (arguments[i] == "--gpu"_L1)
            gpu = true;
    }
    QHash<QString, double> perRound; // the program's private growth a round after the first, KiB
    for (const QString &model : std::as_const(models)) {
        if (!kModels.contains(model)) {
            out << "unknown model: " << model << Qt::endl;
            return 2;
        }
        Figures figures;
        if (!runChild(model, rounds, windows, smapsDir, decaySeconds, xcb, gpu, figures, out))
            return 1;
        // The program's private memory: its PSS also holds the libraries' pages, whose share
        // swings with what else runs.
        const auto perWindow = [&](qint64 first, qint64 last) {
            return double(last - first) / (rounds - 1) * 1024 / windows / 1000;
        };
        const double growth =
            double(figures.last.ownAnonKiB - figures.first.ownAnonKiB) / (rounds - 1);
        perRound.insert(model, growth);
        out << model << ": program's private memory " << growth / 1024 << " MiB a round of "
            << windows << " windows after the first ("
            << perWindow(figures.first.ownAnonKiB, figures.last.ownAnonKiB)
            << " KB a window; heap in use "
            << perWindow(figures.first.heapKiB, figures.last.heapKiB)
            << " KB a window); total after round " << rounds << ' '
            << (double(figures.last.pssKiB) / figures.first.pssKiB - 1) * 100
            << " % against round 1" << Qt::endl;
    }
    if (perRound.contains(u"ours"_s) && perRound.contains(u"bare"_s)) {
        const double ours = perRound.value(u"ours"_s) / 1024;
        const double bare = perRound.value(u"bare"_s) / 1024;
        using BenchFigure::number;
        BenchFigure::print(out,
                           QString::number(windows) +
                               u" windows a round: program's private growth / bare engine"_s,
                           number(ours, 1) + u" MiB"_s, number(bare, 1) + u" MiB"_s,
                           bare > 0 ? ours / bare : 0, u"-"_s, "-");
    }
    return 0;
}
