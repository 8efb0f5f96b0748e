// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// An hour of the chat automation at once, on a clock the test drives: the five flooder rows at
// 10 s, the private flooder over a room of 50 and the autodoc with its refresh, all sending
// through the one sender to the game's pages while the room's traumas come and go.
#include "autodoc/Autodoc.h"
#include "autodoc/AutodocLists.h"
#include "flooders/ChatFlooder.h"
#include "flooders/PrivateFlooder.h"
#include "gamesite/GameFrames.h"
#include "gamesite/PageHooks.h"
#include "settings/AutodocSettings.h"
#include "settings/ChatFlooderSettings.h"
#include "settings/OptionsRecord.h"
#include "support/ChatFixture.h"
#include "support/FakeGamePages.h"

#include <QTest>

#include <map>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qint64 kHour = 3600 * 1000;
constexpr int kPlayers = 50;
constexpr int kMinutes = 60;
const QString kOffer = u"Привет, полечить?"_s;
const QString kSale = u"Распродажа щитов!"_s;

QString nickOf(int i)
{
    return u"Игрок %1"_s.arg(i + 1, 2, 10, QLatin1Char('0'));
}

// Who is injured in minute `minute` of the hour: a fixed pattern in which traumas last one to
// a few minutes and come back, different for each player.
bool injured(int i, int minute)
{
    return (minute * 7 + i * 3) % 11 < 3 + (i % 3);
}

// Runs the given timers on a clock of its own: their real ticks are swallowed, and advance()
// fires each timer that is running at every multiple of its interval since it started. Timers
// due at the same moment all fire before the browsers answer any of them.
class SimulatedClock : public QObject {
public:
    SimulatedClock(QList<QTimer *> timers, std::function<void()> settle)
        : m_timers(std::move(timers)), m_settle(std::move(settle))
    {
        for (QTimer *timer : m_timers)
            timer->installEventFilter(this);
    }

    qint64 now() const { return m_now; }

    // Fires every timer due up to and including `until`; `at` runs before the timers of each
    // moment it names (a change of the world at that moment).
    void advance(qint64 until, const std::function<void(qint64)> &at = {})
    {
        for (;;) {
            noteStarted();
            qint64 next = until + 1;
            for (const auto &[timer, due] : m_due)
                next = std::min(next, due);
            if (next > until)
                break;
            m_now = next;
            if (at)
                at(m_now);
            QList<QTimer *> firing;
            for (QTimer *timer : m_timers) {
                if (m_due.count(timer) && m_due[timer] == m_now)
                    firing.append(timer);
            }
            for (QTimer *timer : firing) {
                m_due[timer] += timer->interval();
                QMetaObject::invokeMethod(timer, "timeout");
            }
            m_settle();
            // Stopped by their own tick: no longer due.
            for (QTimer *timer : m_timers) {
                if (!timer->isActive())
                    m_due.erase(timer);
            }
        }
        m_now = until;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        return event->type() == QEvent::Timer || QObject::eventFilter(watched, event);
    }

private:
    // A timer started since the last look is due one interval from now.
    void noteStarted()
    {
        for (QTimer *timer : m_timers) {
            if (!timer->isActive())
                m_due.erase(timer);
            else if (!m_due.count(timer))
                m_due[timer] = m_now + timer->interval();
        }
    }

    QList<QTimer *> m_timers;
    std::function<void()> m_settle;
    std::map<QTimer *, qint64> m_due;
    qint64 m_now = 0;
};

} // namespace

class TestAutomationHour : public QObject, private ChatFixture {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void testAnHourOfEverything();

private:
    // The room as it is in `minute`.
    QList<gamesim::Player> roomAt(int minute) const;
    void settle();

    OptionsRecord m_options;
    FloodRows m_rows;
    AutodocLists m_lists;
    std::unique_ptr<PageHooks> m_hooks;
    std::unique_ptr<ChatFlooder> m_flooder;
    std::unique_ptr<PrivateFlooder> m_private;
    std::unique_ptr<Autodoc> m_autodoc;
};

QList<gamesim::Player> TestAutomationHour::roomAt(int minute) const
{
    QList<gamesim::Player> room;
    for (int i = 0; i < kPlayers; ++i)
        room.append(
            player(nickOf(i), 5 + i % 5, u"0"_s, injured(i, minute) ? u"травма"_s : QString()));
    return room;
}

void TestAutomationHour::settle()
{
    while (m_gameBrowser->hasPendingTasks() || m_privateChatBrowser->hasPendingTasks()) {
        m_gameBrowser->flush();
        m_privateChatBrowser->flush();
    }
}

void TestAutomationHour::init()
{
    gamesim::World world = gamesim::World::defaults();
    world.rooms[0] = u"Торговый Зал"_s;
    world.players = roomAt(0);
    setUpChat(world);
    m_options = OptionsRecord::defaults();
    ChatFlooderSettings(m_options).setTradeRoomsOnly(true); // every flooder tick reads the room
    AutodocSettings(m_options).setFilter({.grey = true, .minLevel = 4, .maxLevel = 10});
    m_lists = AutodocLists();
    m_lists.offerPhrase = kOffer;
    for (int row = 0; row < FloodRowCount; ++row)
        m_rows[row] = {u"Фраза %1"_s.arg(row + 1), 10};
    m_hooks = std::make_unique<PageHooks>(*m_gameBrowser, m_endpoints, m_session);
    m_flooder = std::make_unique<ChatFlooder>(*m_sender, *m_gameBrowser, m_rows,
                                              ChatFlooderSettings(m_options));
    m_private = std::make_unique<PrivateFlooder>(*m_sender, *m_gameBrowser);
    m_autodoc =
        std::make_unique<Autodoc>(*m_sender, *m_gameBrowser, m_lists, AutodocSettings(m_options),
                                  [](const AutodocLists &) { return true; });
    connect(m_hooks.get(), &PageHooks::onlineListLoaded, m_autodoc.get(),
            &Autodoc::onlineListLoaded);
    loadGame();
}

void TestAutomationHour::cleanup()
{
    m_autodoc.reset();
    m_private.reset();
    m_flooder.reset();
    m_hooks.reset();
    tearDownChat();
}

void TestAutomationHour::testAnHourOfEverything()
{
    QList<QTimer *> timers;
    for (int row = 1; row <= FloodRowCount; ++row)
        timers.append(m_flooder->timer(row));
    timers += {&m_private->timer(), &m_autodoc->offerTimer(), &m_autodoc->refreshTimer()};
    SimulatedClock clock(timers, [this] { settle(); });

    // Everything switched on at the start of the hour.
    for (int row = 1; row <= FloodRowCount; ++row) {
        m_flooder->setRowInterval(row, 10);
        m_flooder->setRowEnabled(row, true);
    }
    PrivateFilterSettings filter;
    filter.grey = true;
    filter.maxLevel = 20;
    m_private->start(filter, kSale);
    m_autodoc->setRefreshInterval(60);
    m_autodoc->setRefreshEnabled(true);
    m_autodoc->setEnabled(true);
    settle();

    // The private flooder's bar moves by one for each line it said, exactly.
    QList<int> positions;
    connect(m_private.get(), &PrivateFlooder::changed, this,
            [&] { positions.append(m_private->progressPosition()); });

    // The room changes half-way between two reloads of the online list, each minute.
    const auto changeRoom = [this](qint64 now) {
        if (now % 60000 != 30000 || now > kHour)
            return;
        m_world.players = roomAt(int(now / 60000) + 1);
        FakeGamePages::install(*m_web, cityUrl(), m_world);
    };
    clock.advance(kHour, changeRoom);
    const QStringList hour = saidLines();

    // Then the flooders stop, and the autodoc serves what the last scans queued.
    m_flooder->stopAll();
    clock.advance(kHour + 10 * 60000, changeRoom);
    const QStringList lines = saidLines();
    QCOMPARE(lines.mid(0, hour.size()), hour);
    QVERIFY(m_autodoc->autodocQueue().isEmpty());
    QCOMPARE(m_report->texts, QStringList());

    // Each row: once when switched on, then every 10 s of the hour.
    for (int row = 1; row <= FloodRowCount; ++row)
        QCOMPARE(hour.count(u"Фраза %1"_s.arg(row)), 1 + 360);

    // The private flooder: every player of the room once, in the room's order.
    QStringList privateLines;
    for (const QString &line : lines) {
        if (line.endsWith(kSale))
            privateLines.append(line);
    }
    QStringList expectedPrivate;
    for (int i = 0; i < kPlayers; ++i)
        expectedPrivate.append(u"private ["_s + nickOf(i) + u"] "_s + kSale);
    QCOMPARE(privateLines, expectedPrivate);
    QCOMPARE(m_private->privateRunTotal(), kPlayers);
    QCOMPARE(m_private->progressPosition(), kPlayers);
    QCOMPARE(m_private->state(), PrivateFlooder::State::Idle);
    for (int k = 1; k < positions.size(); ++k)
        QVERIFY2(positions[k] - positions[k - 1] <= 1, qPrintable(QString::number(k)));

    // The autodoc: one offer per trauma a scan saw, a scan each minute (minutes 0..70, the
    // last ten the same as minute 60).
    for (int i = 0; i < kPlayers; ++i) {
        int traumas = 0;
        bool was = false;
        for (int minute = 0; minute <= kMinutes + 10; ++minute) {
            const bool is = injured(i, std::min(minute, kMinutes));
            traumas += is && !was;
            was = is;
        }
        QCOMPARE(lines.count(u"private ["_s + nickOf(i) + u"] "_s + kOffer), traumas);
    }
    // Nothing else was said.
    QCOMPARE(lines.size(), FloodRowCount * 361 + kPlayers +
                               std::count_if(lines.cbegin(), lines.cend(),
                                             [](const QString &l) { return l.endsWith(kOffer); }));
}

QTEST_GUILESS_MAIN(TestAutomationHour)
#include "TestAutomationHour.moc"
