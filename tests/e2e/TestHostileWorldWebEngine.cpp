// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The logged-in main window over QtWebEngine against a local game world that behaves as a
// broken or hostile server would: texts made to break out of their places, online lists far
// beyond the game's, frames nested deep, a page that never ends and pages cut off. The program
// must not crash, say only what it was asked to, run none of the pages' text, show each failure
// once, and keep its window responsive throughout.
//
// Run with the argument "long" (and the test function testHugeOnlineList) for the big
// variants of the online lists.
#include "WebEngineTestApplication.h"
#include "WorldFixture.h"
#include "app/ErrorReportDialog.h"
#include "app/MainWindow.h"
#include "autodoc/Autodoc.h"
#include "browser/Browser.h"
#include "flooders/ChatFlooder.h"
#include "flooders/PrivateFlooder.h"
#include "gamesim/GameSim.h"
#include "gamesite/GameFrames.h"
#include "gamesite/PageHooks.h"
#include "quickmagic/QuickMagic.h"
#include "support/ChatFixture.h"
#include "support/EventLoopWait.h"
#include "support/FindControl.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

bool g_long = false;

// The longest wait the window may show. The aim is 100 ms; on a machine shared with builds the
// main thread waits for the processor itself, so the bound is generous: it catches a freeze,
// such as a whole list of megabytes crossing to the main thread.
constexpr qint64 kGapBoundMs = 2000;

// (A character windows-1251 lacks is sent as "?", by design: the phrase keeps to the code page.)
const QString kPhrase = u"Куплю \"щит\" & меч</script> 100% #1 \\'"_s;
const QString kOffer = u"Полечить? <b>'да'</b> %26"_s;

// Texts that, run or taken as markup, ask the world for a page named "pwned"; the chat sends
// that name such a player hold the name too, but never at the start of the path.
const QByteArray kRan = "/pwned";
const QString kImage = u"<img src=/pwned1 onerror=fetch('/pwned2')>"_s;

gamesim::Player hostile(const QString &nick, int room, const QString &trauma = u"травма"_s)
{
    gamesim::Player player = ChatFixture::player(nick, 5, u"0"_s, trauma);
    player.room = room;
    return player;
}

gamesim::World hostileWorld()
{
    gamesim::World world = gamesim::World::defaults();
    gamesim::Player ann = ChatFixture::player(u"Ann"_s, 12, u"7"_s);
    ann.password = u"ann1"_s;
    world.rooms.append(u"Кривой зал"_s);
    world.players = {
        ann,
        // A quote ends the nick where the client reads it, and the rest breaks the record: the
        // list of room 5 cannot be read at all.
        hostile(u"Q'\"</script>"_s + kImage, 5),
        hostile(u"</script><img src=/pwned5 onerror=fetch(/pwned6)>"_s, 1),
        hostile(u"a\0b%26&#35;+%"_s, 1),
        hostile(u"Снег☃😀"_s, 1),
        hostile(u"Pax] private [Ann"_s, 1),
        hostile(QString(), 1),
        hostile(u"Pax"_s, 1, QString()),
        // room 3 never finishes loading, room 4 is cut off: enough players to cut one
        hostile(u"Ива"_s, 3),
        hostile(u"Олег"_s, 3),
        hostile(u"Петр"_s, 3),
        hostile(u"Ира"_s, 4),
        hostile(u"Кир"_s, 4),
        hostile(u"Лев"_s, 4),
        hostile(u"Мак"_s, 4),
    };
    world.players[1].clan = u"</table><script>fetch('/pwned3')</script>"_s;
    world.magic.append(
        {false, u"Зелье'\");</script>"_s + kImage, u"/magic.pl"_s, u"heal"_s, QString(), u"4"_s});
    world.chatHistory = {{u"Ev'il"_s, u"</script><script>fetch('/pwned4')</script>"_s + kImage},
                         {u"Nul"_s, u"a\0b ☃ %00 &amp; #"_s}};
    return world;
}

// Waits as the program's main thread does, asleep between events; a check after every turn
// would keep a core busy and make the scheduler hold the thread back, a gap of the test's own.
bool waitIdle(const std::function<bool()> &condition, int timeoutMs = 20000)
{
    return waitUntil(condition, timeoutMs, 10);
}

// How long the main thread went without turning its event loop: the longest gap between the
// ticks of a 20 ms timer, which is also how late a repaint of the window could come.
class GapWatch {
public:
    GapWatch()
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout,
                         [this] { m_longest = qMax(m_longest, m_clock.restart()); });
        m_clock.start();
        m_timer.start();
    }
    qint64 longestMs() const { return m_longest; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

} // namespace

class TestHostileWorldWebEngine : public QObject, private WorldFixture {
    Q_OBJECT

public:
    explicit TestHostileWorldWebEngine(const QString &storageDir)
        : WorldFixture(storageDir, hostileWorld())
    {}

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void testHostileTextsStayText();
    void testHugeOnlineList_data();
    void testHugeOnlineList();
    void testFramesNestedDeep();
    void testPageNeverFinishes();
    void testConnectionCutMidPage();

private:
    template <typename Widget>
    Widget *control(const QString &name) const
    {
        return findControl<Widget>(m_window.get(), name);
    }
    QList<gamesim::ChatLine> linesOfAnn() const;
    // The main frame sent to `target`; true once a document of that address completed.
    bool showMain(const QString &target, int timeoutMs = 20000);
    // Moves Ann into `room` the game's way; true once the online list completed.
    bool showRoom(int room, int timeoutMs = 20000);
    // Waits, turning the event loop, for `ms`.
    static void pump(int ms);
    bool requested(const QByteArray &fragment) const;
    // The texts of the error boxes open now.
    static QStringList errorBoxes();
    static void closeErrorBoxes();
    void setPrivateFilter(bool grey, bool light);
    void setAutodoc(bool on, bool grey, bool neutral);
    void report(const char *what, qint64 gapMs);

    std::unique_ptr<ErrorReportDialog> m_errors;
    qsizetype m_linesBefore = 0;
};

void TestHostileWorldWebEngine::initTestCase()
{
    QVERIFY2(startWorld(), qPrintable(m_sim.error()));
    QVERIFY(writeConfig("SupportSite=\n"));
    m_errors = std::make_unique<ErrorReportDialog>();
    logIn(15000);
    QVERIFY(m_window);
}

void TestHostileWorldWebEngine::cleanupTestCase()
{
    closeBrowsers();
    closeErrorBoxes();
    m_errors.reset();
    // Nothing of the pages ran, nor was taken as markup, anywhere in the program.
    QVERIFY(!requested(kRan));
}

void TestHostileWorldWebEngine::init()
{
    m_linesBefore = m_sim.chatLines().size();
    closeErrorBoxes();
}

void TestHostileWorldWebEngine::cleanup()
{
    QVERIFY(!requested(kRan));
    setAutodoc(false, false, false);
    m_window->autodoc()->setRefreshEnabled(false);
    m_window->privateFlooder()->stop();
    m_window->chatFlooder()->stopAll();
    m_sim.setWorld(hostileWorld());
    // The whole game loaded again, so that no frame left stalled or cut holds up the next test.
    const QString top = m_sim.cityUrl(u"capital"_s);
    bool loaded = false;
    const auto connection = connect(m_window->gameBrowser(), &Browser::documentComplete, this,
                                    [&](const QString &url) { loaded |= url == top; });
    m_window->gameBrowser()->navigate(QUrl(top));
    QVERIFY(waitIdle([&] { return loaded; }));
    disconnect(connection);
}

QList<gamesim::ChatLine> TestHostileWorldWebEngine::linesOfAnn() const
{
    QList<gamesim::ChatLine> lines = m_sim.chatLines().mid(m_linesBefore);
    lines.removeIf([](const gamesim::ChatLine &line) { return line.speaker != u"Ann"; });
    return lines;
}

bool TestHostileWorldWebEngine::showMain(const QString &target, int timeoutMs)
{
    bool loaded = false;
    const auto connection = connect(m_window->gameBrowser(), &Browser::documentComplete, this,
                                    [&](const QString &url) { loaded |= url.endsWith(target); });
    m_window->gameBrowser()->setLocation(GameFrames::mainGame(), target, {});
    const bool ok = waitIdle([&] { return loaded; }, timeoutMs);
    disconnect(connection);
    return ok;
}

bool TestHostileWorldWebEngine::showRoom(int room, int timeoutMs)
{
    const QString online = u"ch.pl?online&room="_s + QString::number(room);
    bool loaded = false;
    const auto connection = connect(m_window->gameBrowser(), &Browser::documentComplete, this,
                                    [&](const QString &url) { loaded |= url.endsWith(online); });
    m_window->gameBrowser()->setLocation(GameFrames::mainGame(),
                                         u"/main.pl?goto="_s + QString::number(room), {});
    const bool ok = waitIdle([&] { return loaded; }, timeoutMs);
    disconnect(connection);
    return ok;
}

void TestHostileWorldWebEngine::pump(int ms)
{
    QElapsedTimer clock;
    clock.start();
    waitIdle([&] { return clock.elapsed() >= ms; }, ms + 5000);
}

bool TestHostileWorldWebEngine::requested(const QByteArray &fragment) const
{
    for (const gamesim::RecordedRequest &request : m_sim.requests()) {
        if (request.target.contains(fragment))
            return true;
    }
    return false;
}

QStringList TestHostileWorldWebEngine::errorBoxes()
{
    QStringList texts;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<QMessageBox *>(widget);
        if (box && box->objectName() == u"errorReport"_s)
            texts.append(box->text());
    }
    return texts;
}

void TestHostileWorldWebEngine::closeErrorBoxes()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == u"errorReport"_s)
            delete widget;
    }
}

void TestHostileWorldWebEngine::setPrivateFilter(bool grey, bool light)
{
    control<QCheckBox>(u"privateGrey"_s)->setChecked(grey);
    control<QCheckBox>(u"privateLight"_s)->setChecked(light);
    control<QSpinBox>(u"privateMinLevel"_s)->setValue(0);
    control<QSpinBox>(u"privateMaxLevel"_s)->setValue(10);
    control<QLineEdit>(u"privatePhrase"_s)->setText(kPhrase);
}

void TestHostileWorldWebEngine::setAutodoc(bool on, bool grey, bool neutral)
{
    control<QCheckBox>(u"autodocGrey"_s)->setChecked(grey);
    control<QCheckBox>(u"autodocNeutral"_s)->setChecked(neutral);
    control<QSpinBox>(u"autodocMinLevel"_s)->setValue(0);
    control<QSpinBox>(u"autodocMaxLevel"_s)->setValue(10);
    control<QLineEdit>(u"offerPhrase"_s)->setText(kOffer);
    m_window->autodoc()->offerTimer().setInterval(300);
    m_window->state().autodoc.offered.clear();
    control<QCheckBox>(u"autodocEnabled"_s)->setChecked(on);
}

void TestHostileWorldWebEngine::report(const char *what, qint64 gapMs)
{
    qInfo("%s: longest gap of the 20 ms timer %lld ms", what, gapMs);
    QVERIFY2(gapMs < kGapBoundMs, qPrintable(u"%1 ms"_s.arg(gapMs)));
}

// Nicks, clans, magic names and chat lines made of quotes, script ends, markup, query escapes,
// NUL and characters windows-1251 lacks: the flooder and the healer address each player that a
// private line can name, once, with the player's own phrase; nothing runs.
void TestHostileWorldWebEngine::testHostileTextsStayText()
{
    GapWatch watch;
    QVERIFY(showRoom(1));
    m_window->privateFlooder()->timer().setInterval(300);
    setPrivateFilter(true, false);
    auto *start = control<QPushButton>(u"privateStart"_s);
    start->click();
    QVERIFY(waitIdle([&] { return start->isEnabled(); }, 15000));
    setAutodoc(true, true, false);
    // Three injured grey players a line can name: the markup, the NUL, the snowman.
    QVERIFY(waitIdle([&] { return linesOfAnn().size() >= 7; }, 15000));
    pump(1000); // and nothing more comes
    setAutodoc(false, false, false);

    const QList<gamesim::ChatLine> lines = linesOfAnn();
    QSet<QString> flooded, offered;
    for (const gamesim::ChatLine &line : lines) {
        QCOMPARE(line.recipients.size(), 1);
        const QString to = line.recipients[0];
        QVERIFY2(to != u"Ann"_s && !to.isEmpty(), qPrintable(line.text));
        QSet<QString> &seen = line.message == kPhrase ? flooded : offered;
        QVERIFY2(line.message == kPhrase || line.message == kOffer, qPrintable(line.message));
        QVERIFY2(!seen.contains(to), qPrintable(u"twice to "_s + to));
        seen.insert(to);
    }
    QCOMPARE(flooded.size(), 4); // and Pax, who is healthy
    QCOMPARE(offered.size(), 3);
    QVERIFY(flooded.contains(u"Pax"_s) && !offered.contains(u"Pax"_s));

    // The magic of the main page, with its hostile name, and a hostile character's information.
    QVERIFY(showMain(u"/main.pl?top=1"_s));
    QVERIFY(waitIdle([&] {
        return m_window->quickMagic()->table().magicCount() == m_sim.world().magic.size();
    }));
    QVERIFY(showMain(u"/inf.pl?10000002"_s));
    pump(500);
    QVERIFY(!requested(kRan));
    QCOMPARE(errorBoxes(), QStringList());

    // A list that cannot be read, loaded again at every refresh: one box, however many reads.
    QVERIFY(showRoom(5));
    setAutodoc(true, true, false);
    m_window->autodoc()->setRefreshInterval(1);
    m_window->autodoc()->setRefreshEnabled(true);
    m_sim.clearRequests();
    pump(3500);
    m_window->autodoc()->setRefreshEnabled(false);
    qsizetype reads = 0;
    for (const gamesim::RecordedRequest &request : m_sim.requests())
        reads += request.target.contains("/ch.pl?online&room=5") ? 1 : 0;
    QVERIFY2(reads >= 2, qPrintable(QString::number(reads)));
    const QStringList boxes = errorBoxes();
    qInfo("an unreadable list read %lld times: %s", reads, qPrintable(boxes.join(u" | "_s)));
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(linesOfAnn().size(), lines.size());
    report("hostile texts", watch.longestMs());
}

void TestHostileWorldWebEngine::testHugeOnlineList_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("padding");
    if (g_long) {
        QTest::newRow("100,000 players") << 100000 << 0;
        QTest::newRow("10 MB") << 2000 << 5000;
    } else {
        QTest::newRow("10,000 players") << 10000 << 0;
        QTest::newRow("1 MB") << 200 << 5000;
    }
}

// A list far over the 500 players the client takes: it is read, the features act on it once,
// and the window keeps turning.
void TestHostileWorldWebEngine::testHugeOnlineList()
{
    QFETCH(int, count);
    QFETCH(int, padding);
    gamesim::World world = hostileWorld();
    world.crowd = {count, 2, padding}; // "Комиссионка", a trade room
    m_sim.setWorld(world);

    QElapsedTimer clock;
    clock.start();
    GapWatch loading;
    QVERIFY(showRoom(2, 120000));
    const qint64 loaded = clock.elapsed();
    const qint64 loadingGap = loading.longestMs();
    GapWatch watch;
    // The crowd is grey: the flooder set to light players finds nobody and ends at once.
    setPrivateFilter(false, true);
    auto *start = control<QPushButton>(u"privateStart"_s);
    start->click();
    QVERIFY(waitIdle([&] { return start->isEnabled(); }, 60000));
    // The healer, set to neutral players, reloads and scans the list and finds nobody either.
    setAutodoc(true, false, true);
    control<QLineEdit>(u"rowPhrase1"_s)->setText(kPhrase);
    control<QCheckBox>(u"rowEnabled1"_s)->setChecked(true); // its first tick at once
    QVERIFY(waitIdle([&] { return !linesOfAnn().isEmpty(); }, 60000));
    control<QCheckBox>(u"rowEnabled1"_s)->setChecked(false);
    pump(1000);
    qInfo("online list of %d players, %d letters of padding: loaded in %lld ms (longest gap "
          "%lld ms), all done in %lld ms",
          count, padding, loaded, loadingGap, clock.elapsed());

    const QList<gamesim::ChatLine> lines = linesOfAnn();
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0].text, kPhrase);
    QCOMPARE(m_window->state().autodoc.offered, QStringList());
    QCOMPARE(errorBoxes(), QStringList());
    report(QTest::currentDataTag(), qMax(loadingGap, watch.longestMs()));
}

// Frames nested far deeper than the game's own two levels under the main frame: the page hooks
// and the quick magic scan still see the main page, and the chat still speaks.
void TestHostileWorldWebEngine::testFramesNestedDeep()
{
    gamesim::World world = hostileWorld();
    world.frameDepth = 40;
    m_sim.setWorld(world);
    GapWatch watch;
    QVERIFY(showMain(u"/main.pl?top=1"_s));
    QVERIFY(waitIdle([&] { return requested("nest.pl?level=40&"); }));
    pump(500);
    QVERIFY(waitIdle(
        [&] { return m_window->quickMagic()->table().magicCount() == world.magic.size(); }));
    QCOMPARE(m_window->session().cityServer(), u"capital"_s);
    QVERIFY(showRoom(1));
    control<QLineEdit>(u"rowPhrase1"_s)->setText(kPhrase);
    control<QCheckBox>(u"rowEnabled1"_s)->setChecked(true);
    QVERIFY(waitIdle([&] { return !linesOfAnn().isEmpty(); }));
    control<QCheckBox>(u"rowEnabled1"_s)->setChecked(false);
    pump(500);
    QCOMPARE(linesOfAnn().size(), 1);
    QCOMPARE(errorBoxes(), QStringList());
    report("nested frames", watch.longestMs());
}

// The online list of room 3 and the main page's "Обновить" never finish: the features work on
// what arrived, timers ticking over the page report a failure once, and nothing is said unasked.
void TestHostileWorldWebEngine::testPageNeverFinishes()
{
    gamesim::World world = hostileWorld();
    world.stalledTargets = {u"/ch.pl?online&room=3"_s, u"/main.pl?top=1"_s};
    m_sim.setWorld(world);
    QList<int> progress;
    QStringList status;
    QObject context;
    connect(m_window->pageHooks(), &PageHooks::progressBarChanged, &context,
            [&](int value) { progress.append(value); });

    connect(m_window->pageHooks(), &PageHooks::statusTextChanged, &context,
            [&](const QString &text) { status.append(text); });
    GapWatch watch;
    QVERIFY(showMain(u"/main.pl?goto=3"_s));
    QVERIFY(waitIdle([&] { return requested("/ch.pl?online&room=3"); }));
    pump(1000);

    // Room 3 is no trade room: the chat flooder's ticks read what arrived and stay silent.
    control<QLineEdit>(u"rowPhrase1"_s)->setText(kPhrase);
    control<QCheckBox>(u"rowEnabled1"_s)->setChecked(true);
    for (int tick = 0; tick < 3; ++tick) {
        m_window->chatFlooder()->rowTick(1);
        pump(300);
    }
    control<QCheckBox>(u"rowEnabled1"_s)->setChecked(false);
    QCOMPARE(linesOfAnn().size(), 0);

    // The healer's list refresh asks for the list again and again.
    setAutodoc(true, true, false);
    m_window->autodoc()->setRefreshInterval(1);
    m_window->autodoc()->setRefreshEnabled(true);
    m_sim.clearRequests();
    pump(3500);
    m_window->autodoc()->setRefreshEnabled(false);
    // The list refresh is most needed on a list that hangs.
    QVERIFY(requested("/ch.pl?online&room=3"));

    // The private flooder takes whom the half list names, if anyone, each once.
    setPrivateFilter(true, false);
    m_window->privateFlooder()->timer().setInterval(300);
    control<QPushButton>(u"privateStart"_s)->click();
    pump(3000);
    m_window->privateFlooder()->stop();

    m_window->gameBrowser()->setLocation(GameFrames::mainGame(), u"/main.pl?top=1"_s, {});
    QVERIFY(waitIdle([&] { return requested("/main.pl?top=1"); }));
    pump(1000);
    // "Обновить" loads the hanging page again.
    m_sim.clearRequests();
    m_window->pageHooks()->reloadMainFrame();
    QVERIFY(waitIdle([&] { return requested("/main.pl?top=1"); }, 5000));

    QSet<QString> addressed;
    for (const gamesim::ChatLine &line : linesOfAnn()) {
        QCOMPARE(line.message, kPhrase);
        QCOMPARE(line.recipients.size(), 1);
        QVERIFY2(m_sim.world().roomOf(line.recipients[0]) == 3, qPrintable(line.text));
        QVERIFY2(!addressed.contains(line.recipients[0]), qPrintable(line.text));
        addressed.insert(line.recipients[0]);
    }
    const QStringList boxes = errorBoxes();
    QCOMPARE(QSet<QString>(boxes.begin(), boxes.end()).size(), boxes.size());
    QVERIFY2(boxes.size() <= 1, qPrintable(boxes.join(u" | "_s)));
    qInfo("a page that never ends: %lld lines said, %lld error boxes", linesOfAnn().size(),
          boxes.size());
    // The engine reports progress for loads of the top page only, so these frames' loads may
    // show none; what is shown stays a percentage.
    for (const int value : progress)
        QVERIFY2(value >= 0 && value <= 100, qPrintable(QString::number(value)));
    qInfo("progress shown %lld times; status lines: %lld", progress.size(), status.size());
    report("a page that never ends", watch.longestMs());
}

// The server drops the connection half way through the online list of room 4 and through every
// answer to a chat send: each line is said once, the relay shows no more than arrived, and a
// failure that comes back with every refresh is shown once.
void TestHostileWorldWebEngine::testConnectionCutMidPage()
{
    gamesim::World world = hostileWorld();
    world.cutTargets = {u"/ch.pl?online&room=4"_s, u"/ch.pl?qqq"_s};
    m_sim.setWorld(world);
    GapWatch watch;
    const bool completed = showRoom(4, 10000);
    qInfo("the cut online list %s", completed ? "completed" : "did not complete");

    setAutodoc(true, true, false);
    m_window->autodoc()->setRefreshInterval(1);
    m_window->autodoc()->setRefreshEnabled(true);
    pump(4000);
    m_window->autodoc()->setRefreshEnabled(false);

    // A whole list, and offers whose answers are cut: each said once, relayed as it came.
    QVERIFY(showRoom(1));
    QVERIFY(waitIdle([&] { return linesOfAnn().size() >= 3; }, 15000));
    pump(2000);
    setAutodoc(false, false, false);

    // The chat flooder's line through the chat frame, its answer cut too.
    control<QLineEdit>(u"rowPhrase1"_s)->setText(kPhrase);
    control<QCheckBox>(u"rowEnabled1"_s)->setChecked(true);
    QVERIFY(waitIdle([&] { return linesOfAnn().size() >= 4; }, 15000));
    pump(1000);
    control<QCheckBox>(u"rowEnabled1"_s)->setChecked(false);

    int flooded = 0;
    QSet<QString> offered;
    for (const gamesim::ChatLine &line : linesOfAnn()) {
        if (line.recipients.isEmpty()) {
            QCOMPARE(line.text, kPhrase);
            ++flooded;
            continue;
        }
        QCOMPARE(line.message, kOffer);
        QCOMPARE(line.recipients.size(), 1);
        const int room = m_sim.world().roomOf(line.recipients[0]);
        QVERIFY2(room == 1 || room == 4, qPrintable(line.text));
        QVERIFY2(!offered.contains(line.recipients[0]), qPrintable(line.text));
        offered.insert(line.recipients[0]);
    }
    QCOMPARE(flooded, 1);
    QVERIFY(offered.size() >= 3);
    const QStringList boxes = errorBoxes();
    QCOMPARE(QSet<QString>(boxes.begin(), boxes.end()).size(), boxes.size());
    QVERIFY2(boxes.size() <= 1, qPrintable(boxes.join(u" | "_s)));
    qInfo("a cut connection: %lld offers, %lld error boxes: %s", offered.size(), boxes.size(),
          qPrintable(boxes.join(u" | "_s)));
    report("a cut connection", watch.longestMs());
}

int main(int argc, char *argv[])
{
    if (argc > 1 && std::strcmp(argv[1], "long") == 0) {
        g_long = true;
        for (int i = 1; i + 1 < argc; ++i)
            argv[i] = argv[i + 1];
        --argc;
    }
    WebEngineTestApplication app(argc, argv);
    TestHostileWorldWebEngine test(app.storageDir());
    return QTest::qExec(&test, argc, argv);
}

#include "TestHostileWorldWebEngine.moc"
