// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The chat automation over QtWebEngine and the local game world: the autodoc's offers, a private
// flooder's run, and the flooder's trade-room gate, each as a player would see it.
#include "WebEngineTestApplication.h"
#include "WorldFixture.h"
#include "app/MainWindow.h"
#include "autodoc/Autodoc.h"
#include "browser/Browser.h"
#include "flooders/ChatFlooder.h"
#include "flooders/PrivateFlooder.h"
#include "gamesim/GameSim.h"
#include "gamesite/GameFrames.h"
#include "settings/ChatFlooderSettings.h"
#include "support/ChatFixture.h"
#include "support/EventLoopWait.h"
#include "support/FindControl.h"
#include "support/RecordingErrorReport.h"

#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// The room the player logs into: Ann, two injured grey players and a healthy one.
gamesim::World world()
{
    gamesim::World world = gamesim::World::defaults();
    using P = ChatFixture;
    world.players = {P::player(u"Ann"_s, 12, u"7"_s), P::player(u"Мира"_s, 5, u"0"_s, u"травма"_s),
                     P::player(u"Tom+1"_s, 6, u"0"_s, u"травма"_s), P::player(u"Pax"_s, 7, u"0"_s),
                     P::player(u"Dux"_s, 7, u"3"_s, u"травма"_s)};
    world.players[0].password = u"ann1"_s;
    return world;
}

} // namespace

class TestChatAutomationWebEngine : public QObject, private WorldFixture {
    Q_OBJECT

public:
    explicit TestChatAutomationWebEngine(const QString &storageDir)
        : WorldFixture(storageDir, world())
    {}

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void testAutodocOffersTwoInjuredPlayers();
    void testPrivateFlooderServesThreePlayers();
    void testFlooderSpeaksOnlyInTradeRooms();

private:
    template <typename Widget>
    Widget *control(const QString &name) const
    {
        return findControl<Widget>(m_window.get(), name);
    }
    QList<gamesim::ChatLine> linesOfAnn() const;
    // The online list loaded anew into frame 4, from the room `room`.
    bool showRoom(int room);
    QString chatFrameHtml();
    bool showsAll(const QStringList &lines);
    // Empty when the player's chat shows each of `lines` exactly once; else what it shows.
    QString relayedOnce(const QStringList &lines);

    std::unique_ptr<RecordingErrorReport> m_errors;
    qsizetype m_linesBefore = 0;
};

void TestChatAutomationWebEngine::initTestCase()
{
    QVERIFY2(startWorld(), qPrintable(m_sim.error()));
    QVERIFY(writeConfig("SupportSite=\n"));
    m_errors = std::make_unique<RecordingErrorReport>();

    logIn(15000);
    QVERIFY(m_window);
    QCOMPARE(m_window->session().cityServer(), u"capital"_s);
}

void TestChatAutomationWebEngine::cleanupTestCase()
{
    closeBrowsers();
    QVERIFY2(m_errors->texts.isEmpty(), qPrintable(m_errors->texts.join(u'\n')));
}

void TestChatAutomationWebEngine::init()
{
    m_linesBefore = m_sim.chatLines().size();
}

QList<gamesim::ChatLine> TestChatAutomationWebEngine::linesOfAnn() const
{
    QList<gamesim::ChatLine> lines = m_sim.chatLines().mid(m_linesBefore);
    lines.removeIf([](const gamesim::ChatLine &line) { return line.speaker != u"Ann"; });
    return lines;
}

bool TestChatAutomationWebEngine::showRoom(int room)
{
    const QString online = u"ch.pl?online&room="_s + QString::number(room);
    bool loaded = false;
    const auto connection = connect(m_window->gameBrowser(), &Browser::documentComplete, this,
                                    [&](const QString &url) { loaded |= url.endsWith(online); });
    // The game's own way between rooms: the main page moves the player and reloads the list.
    m_window->gameBrowser()->setLocation(GameFrames::mainGame(),
                                         u"/main.pl?goto="_s + QString::number(room), {});
    const bool ok = waitUntil([&] { return loaded; });
    disconnect(connection);
    return ok;
}

QString TestChatAutomationWebEngine::chatFrameHtml()
{
    QString html;
    bool answered = false;
    m_window->gameBrowser()->bodyHtml(GameFrames::chatMessages(),
                                      [&](const DomResult<QString> &result) {
                                          html = result.value();
                                          answered = true;
                                      });
    waitUntil([&] { return answered; });
    return html;
}

bool TestChatAutomationWebEngine::showsAll(const QStringList &lines)
{
    const QString html = chatFrameHtml();
    return std::all_of(lines.begin(), lines.end(),
                       [&](const QString &line) { return html.contains(line); });
}

QString TestChatAutomationWebEngine::relayedOnce(const QStringList &lines)
{
    const QString html = chatFrameHtml();
    QStringList counted;
    for (const QString &line : lines) {
        if (html.count(line) != 1)
            counted.append(u"%1 × %2"_s.arg(line).arg(html.count(line)));
    }
    return counted.join(u"; "_s);
}

void TestChatAutomationWebEngine::testAutodocOffersTwoInjuredPlayers()
{
    QVERIFY(showRoom(1));
    Autodoc *autodoc = m_window->autodoc();
    autodoc->offerTimer().setInterval(700);        // the interval itself is the unit tests' matter
    control<QCheckBox>(u"autodocGrey"_s)->click(); // grey
    control<QSpinBox>(u"autodocMinLevel"_s)->setValue(4);
    control<QSpinBox>(u"autodocMaxLevel"_s)->setValue(10);
    control<QLineEdit>(u"offerPhrase"_s)->setText(u"Полечить? +1"_s);
    m_window->toggleAutodocPanelByKey();
    control<QCheckBox>(u"autodocEnabled"_s)->click();

    // When each offer left: the moment the hidden browser starts loading it, not when a poll
    // of the world happens to see it (that lags on a busy machine).
    QElapsedTimer clock;
    clock.start();
    QList<qint64> departures;
    const QObject listening; // the connection ends with this test
    connect(m_window->privateChatBrowser(), &Browser::beforeNavigate, &listening,
            [&](const QString &url, bool *) {
                if (url.contains(u"qqq=1"_s))
                    departures.append(clock.elapsed());
            });
    QVERIFY(waitUntil([&] { return linesOfAnn().size() >= 2; }, 10000));
    const QList<gamesim::ChatLine> lines = linesOfAnn();
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0].recipients, QStringList({u"Мира"_s}));
    QCOMPARE(lines[1].recipients, QStringList({u"Tom+1"_s}));
    QCOMPARE(lines[1].message, u"Полечить? +1"_s);
    QCOMPARE(departures.size(), 2);
    QVERIFY2(departures[1] - departures[0] >= 500,
             qPrintable(QString::number(departures[1] - departures[0])));
    QCOMPARE(m_window->state().autodoc.offered, QStringList({u"Мира"_s, u"Tom+1"_s}));

    // The game's answers, relayed from the hidden browser, show in the player's chat, each once.
    const QStringList relayed = {u"[Ann] private [Мира] Полечить? +1"_s,
                                 u"[Ann] private [Tom+1] Полечить? +1"_s};
    QVERIFY(waitUntil([&] { return showsAll(relayed); }));
    QCOMPARE(relayedOnce(relayed), QString());
    control<QCheckBox>(u"autodocEnabled"_s)->click();
    m_window->toggleAutodocPanelByKey();
    QCOMPARE(relayedOnce(relayed), QString());
}

void TestChatAutomationWebEngine::testPrivateFlooderServesThreePlayers()
{
    QVERIFY(showRoom(1));
    m_window->privateFlooder()->timer().setInterval(500);
    control<QCheckBox>(u"privateGrey"_s)->setChecked(true); // grey, levels 0..10: three players
    control<QLineEdit>(u"privatePhrase"_s)->setText(u"Куплю щит & меч, 100%"_s);
    auto *start = control<QPushButton>(u"privateStart"_s);
    start->click();
    QVERIFY(!start->isEnabled());
    QVERIFY(waitUntil([&] { return start->isEnabled(); }, 10000));
    auto *bar = control<QProgressBar>(u"privateProgress"_s);
    QCOMPARE(bar->maximum(), 3);
    QCOMPARE(bar->value(), 3);
    const QList<gamesim::ChatLine> lines = linesOfAnn();
    QCOMPARE(lines.size(), 3);
    QStringList recipients;
    for (const gamesim::ChatLine &line : lines) {
        recipients += line.recipients;
        QCOMPARE(line.message, u"Куплю щит & меч, 100%"_s);
    }
    QCOMPARE(recipients, QStringList({u"Мира"_s, u"Tom+1"_s, u"Pax"_s}));

    // Each answer relayed to the player's chat once.
    const QStringList relayed = {u"[Ann] private [Мира] Куплю щит"_s,
                                 u"[Ann] private [Tom+1] Куплю щит"_s,
                                 u"[Ann] private [Pax] Куплю щит"_s};
    QVERIFY(waitUntil([&] { return showsAll(relayed); }));
    QCOMPARE(relayedOnce(relayed), QString());
}

void TestChatAutomationWebEngine::testFlooderSpeaksOnlyInTradeRooms()
{
    QVERIFY(ChatFlooderSettings(m_window->state().options).tradeRoomsOnly());
    QVERIFY(showRoom(3)); // "Зал Воинов"
    control<QLineEdit>(u"rowPhrase1"_s)->setText(u"Продам меч+1 #2"_s);
    control<QCheckBox>(u"rowEnabled1"_s)->click(); // the first tick, at once
    ChatFlooder *flooder = m_window->chatFlooder();
    flooder->rowTick(1);
    // Each tick reads the room; give both reads time to answer, then nothing was said.
    QVERIFY(!waitUntil([&] { return !linesOfAnn().isEmpty(); }, 1500));

    QVERIFY(showRoom(2)); // "Комиссионка"
    flooder->rowTick(1);
    QVERIFY(waitUntil([&] { return !linesOfAnn().isEmpty(); }));
    QCOMPARE(linesOfAnn()[0].text, u"Продам меч+1 #2"_s);
    QVERIFY(linesOfAnn()[0].recipients.isEmpty());
    control<QCheckBox>(u"rowEnabled1"_s)->click();
}

int main(int argc, char *argv[])
{
    WebEngineTestApplication app(argc, argv);
    TestChatAutomationWebEngine test(app.storageDir());
    return QTest::qExec(&test, argc, argv);
}

#include "TestChatAutomationWebEngine.moc"
