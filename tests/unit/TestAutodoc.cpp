// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "autodoc/Autodoc.h"
#include "autodoc/AutodocLists.h"
#include "gamesite/GameFrames.h"
#include "settings/AutodocSettings.h"
#include "settings/OptionsRecord.h"
#include "support/ChatFixture.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// The autodoc: scans that queue injured players once per trauma, the two lists that hold them
// back, the offers a tick apart, and the reload of the online list.
class TestAutodoc : public QObject, private ChatFixture {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void testTwoInjuredPlayers();
    void testOncePerTrauma();
    void testListsHoldBack_data();
    void testListsHoldBack();
    void testDarkIncludesTarmans();
    void testFailedOfferRetriesSameNick();
    void testBadListChangesNothing();
    void testFailedSaveLeavesQueueUnshown();
    void testReloadOnlineList();
    void testSwitchedOnScansEachLoad();
    void testStopVoidsWhatIsUnderWay_data();
    void testStopVoidsWhatIsUnderWay();

private:
    void scan(const QList<gamesim::Player> &players)
    {
        showRoom(u"Торговый Зал"_s, players);
        m_autodoc->scanOnlineList();
        m_gameBrowser->flush();
    }
    void tick()
    {
        m_autodoc->offerNext();
        m_gameBrowser->flush();
        m_privateChatBrowser->flush();
    }

    OptionsRecord m_options;
    AutodocLists m_lists;
    QList<AutodocLists> m_saved;
    bool m_saveWorks = true;
    std::unique_ptr<Autodoc> m_autodoc;
};

void TestAutodoc::init()
{
    setUpChat();
    m_options = OptionsRecord::defaults();
    AutodocSettings(m_options).setFilter({.grey = true, .minLevel = 4, .maxLevel = 10});
    m_lists = AutodocLists();
    m_saved.clear();
    m_saveWorks = true;
    m_autodoc =
        std::make_unique<Autodoc>(*m_sender, *m_gameBrowser, m_lists, AutodocSettings(m_options),
                                  [this](const AutodocLists &lists) {
                                      if (m_saveWorks)
                                          m_saved.append(lists);
                                      return m_saveWorks;
                                  });
    loadGame();
}

void TestAutodoc::cleanup()
{
    m_autodoc.reset();
    tearDownChat();
}

void TestAutodoc::testTwoInjuredPlayers()
{
    QSignalSpy shown(m_autodoc.get(), &Autodoc::queueChanged);
    const QList<gamesim::Player> room = {
        player(u"Ann"_s, 5, u"0"_s, u"травма"_s), player(u"Bob"_s, 5, u"7"_s, u"травма"_s),
        player(u"Cid"_s, 5, u"0"_s), player(u"Dan"_s, 5, u"0"_s, u"травма"_s),
        player(u"Eve"_s, 11, u"0"_s, u"травма"_s)};
    scan(room);
    QCOMPARE(m_autodoc->autodocQueue(), QStringList({u"Ann"_s, u"Dan"_s}));
    QCOMPARE(m_lists.offered, QStringList({u"Ann"_s, u"Dan"_s}));
    QVERIFY(m_autodoc->offerTimer().isActive());
    QCOMPARE(m_autodoc->offerTimer().interval(), 3500);
    QCOMPARE(shown.size(), 1);
    // "inv.txt" is written at the end of the scan, with the phrase.
    QCOMPARE(m_saved.size(), 1);
    QCOMPARE(m_saved[0].offerPhrase, u"Привет, полечить?"_s);
    QCOMPARE(m_saved[0].offered, m_lists.offered);
    QVERIFY(saidLines().isEmpty()); // the first offer waits for the first tick

    m_lists.offerPhrase = u"лечу+"_s;
    tick();
    tick();
    QCOMPARE(saidLines(), QStringList({u"private [Ann] лечу+"_s, u"private [Dan] лечу+"_s}));
    QVERIFY(m_autodoc->autodocQueue().isEmpty());
    QCOMPARE(shown.size(), 3);
    tick();
    QVERIFY(!m_autodoc->offerTimer().isActive());

    // Still injured at the next scan: nobody is queued, and the timer stays off.
    scan(room);
    QVERIFY(m_autodoc->autodocQueue().isEmpty());
    QVERIFY(!m_autodoc->offerTimer().isActive());
    QCOMPARE(m_saved.size(), 2);
    QCOMPARE(m_saved[1].offerPhrase, u"лечу+"_s);
}

// A nick stays on offered through its trauma, leaves it when seen healthy, and is offered again
// at its next trauma.
void TestAutodoc::testOncePerTrauma()
{
    scan({player(u"Ann"_s, 5, u"0"_s, u"травма"_s)});
    tick();
    scan({player(u"Ann"_s, 5, u"0"_s, u"травма"_s)});
    QCOMPARE(m_lists.offered, QStringList({u"Ann"_s}));
    scan({}); // gone from the room: kept
    QCOMPARE(m_lists.offered, QStringList({u"Ann"_s}));
    scan({player(u"Ann"_s, 5, u"0"_s)}); // healthy: forgotten
    QVERIFY(m_lists.offered.isEmpty());
    QVERIFY(m_autodoc->autodocQueue().isEmpty());
    scan({player(u"Ann"_s, 5, u"0"_s, u"другая травма"_s)});
    QCOMPARE(m_autodoc->autodocQueue(), QStringList({u"Ann"_s}));
    tick();
    QCOMPARE(saidLines(), QStringList({u"private [Ann] Привет, полечить?"_s}));
}

void TestAutodoc::testListsHoldBack_data()
{
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QStringList>("ignored");
    QTest::addColumn<QStringList>("queue");
    QTest::addColumn<QStringList>("invlistAfter");
    QTest::newRow("ignored: on offered, never queued")
        << QStringList() << QStringList({u"Ann"_s}) << QStringList({u"Bob"_s})
        << QStringList({u"Ann"_s, u"Bob"_s});
    QTest::newRow("on offered: skipped whole")
        << QStringList({u"Bob"_s}) << QStringList() << QStringList({u"Ann"_s})
        << QStringList({u"Bob"_s, u"Ann"_s});
    QTest::newRow("exact names only")
        << QStringList({u"ann"_s}) << QStringList({u"bob"_s}) << QStringList({u"Ann"_s, u"Bob"_s})
        << QStringList({u"ann"_s, u"Ann"_s, u"Bob"_s});
    QTest::newRow("invlist cleared: all again")
        << QStringList() << QStringList() << QStringList({u"Ann"_s, u"Bob"_s})
        << QStringList({u"Ann"_s, u"Bob"_s});
}

void TestAutodoc::testListsHoldBack()
{
    QFETCH(QStringList, offered);
    QFETCH(QStringList, ignored);
    QFETCH(QStringList, queue);
    QFETCH(QStringList, invlistAfter);
    m_lists.offered = offered;
    m_lists.ignoreList = ignored;
    scan({player(u"Ann"_s, 5, u"0"_s, u"травма"_s), player(u"Bob"_s, 6, u"0"_s, u"травма"_s)});
    QCOMPARE(m_autodoc->autodocQueue(), queue);
    QCOMPARE(m_lists.offered, invlistAfter);
    QCOMPARE(m_lists.ignoreList, ignored);
}

void TestAutodoc::testDarkIncludesTarmans()
{
    AutodocSettings(m_options).setFilter({.dark = true, .minLevel = 4, .maxLevel = 10});
    scan({player(u"Dark"_s, 5, u"3"_s, u"травма"_s), player(u"Tar"_s, 5, u"3.01"_s, u"травма"_s),
          player(u"Grey"_s, 5, u"0"_s, u"травма"_s)});
    QCOMPARE(m_autodoc->autodocQueue(), QStringList({u"Dark"_s, u"Tar"_s}));
}

void TestAutodoc::testFailedOfferRetriesSameNick()
{
    scan({player(u"Ann"_s, 5, u"0"_s, u"травма"_s), player(u"Bob"_s, 6, u"0"_s, u"травма"_s)});
    const QList<FakeForm> forms = takeChatForm();
    tick();
    QCOMPARE(m_autodoc->autodocQueue(), QStringList({u"Ann"_s, u"Bob"_s}));
    QVERIFY(m_autodoc->offerTimer().isActive());
    giveBackChatForm(forms);
    tick();
    QCOMPARE(saidLines(), QStringList({u"private [Ann] Привет, полечить?"_s}));
    QVERIFY(m_report->texts.isEmpty());
}

void TestAutodoc::testBadListChangesNothing()
{
    m_lists.offered = {u"Old"_s};
    scan({player(u"Waiting"_s, 5, u"0"_s, u"травма"_s)});
    FakePage online;
    online.bodyHtml = u"w('Ann','00000001','0','','5',0,1,'x');w('Bob','00000002','0','',"_s;
    m_web->setPage(cityUrl() + u"ch.pl?online"_s, online);
    m_gameBrowser->navigateFrame(GameFrames::onlineList(), u"/ch.pl?online&room=1"_s);
    m_gameBrowser->flush();
    m_autodoc->scanOnlineList();
    m_gameBrowser->flush();
    QCOMPARE(m_report->texts.size(), 1);
    QCOMPARE(m_lists.offered, QStringList({u"Old"_s, u"Waiting"_s}));
    QCOMPARE(m_autodoc->autodocQueue(), QStringList({u"Waiting"_s}));
    QVERIFY(m_autodoc->offerTimer().isActive());
    QCOMPARE(m_saved.size(), 1); // by the first scan only
}

void TestAutodoc::testFailedSaveLeavesQueueUnshown()
{
    QSignalSpy shown(m_autodoc.get(), &Autodoc::queueChanged);
    m_saveWorks = false;
    scan({player(u"Ann"_s, 5, u"0"_s, u"травма"_s)});
    // The scan's changes stand; the queue is shown again with the next offer.
    QCOMPARE(m_autodoc->autodocQueue(), QStringList({u"Ann"_s}));
    QVERIFY(m_autodoc->offerTimer().isActive());
    QCOMPARE(shown.size(), 0);
    tick();
    QCOMPARE(shown.size(), 1);
}

void TestAutodoc::testReloadOnlineList()
{
    QCOMPARE(m_autodoc->refreshTimer().interval(), 60000);
    m_autodoc->reloadOnlineList();
    m_gameBrowser->flush();
    QCOMPARE(m_gameBrowser->calls(),
             QStringList({u"location frame 4"_s,
                          u"setLocation frame 4 "_s + cityUrl() + u"ch.pl?online&room=1"_s}));
    QCOMPARE(m_web->requestedUrls(), QStringList({cityUrl() + u"ch.pl?online&room=1"_s}));

    // Without the game's frames nothing happens, and nobody hears of it.
    m_gameBrowser->showPage(u"about:blank"_s, FakePage());
    m_web->clearRequests();
    m_autodoc->reloadOnlineList();
    m_gameBrowser->flush();
    QVERIFY(m_web->requests().isEmpty());
    QVERIFY(m_report->texts.isEmpty());
}

void TestAutodoc::testSwitchedOnScansEachLoad()
{
    QSignalSpy switched(m_autodoc.get(), &Autodoc::switched);
    showRoom(u"Торговый Зал"_s, {player(u"Ann"_s, 5, u"0"_s, u"травма"_s)});
    m_autodoc->onlineListLoaded(); // off: not scanned
    m_gameBrowser->flush();
    QVERIFY(m_autodoc->autodocQueue().isEmpty());

    m_autodoc->setEnabled(true); // the list is loaded again at once
    m_gameBrowser->flush();
    QCOMPARE(m_gameBrowser->calls().first(), u"location frame 4"_s);
    m_autodoc->setEnabled(true); // already on: no second reload
    QCOMPARE(m_gameBrowser->calls().size(), 2);
    m_autodoc->onlineListLoaded();
    m_gameBrowser->flush();
    QCOMPARE(m_autodoc->autodocQueue(), QStringList({u"Ann"_s}));
    QCOMPARE(switched.size(), 1);
}

void TestAutodoc::testStopVoidsWhatIsUnderWay_data()
{
    QTest::addColumn<bool>("offerUnderWay");
    QTest::newRow("a scan and a reload") << false;
    QTest::newRow("an offer being handed over") << true;
}

// Stopped as the window closes: the timers stop, the autodoc is off, and nothing under way
// queues, reloads or starts the offers again.
void TestAutodoc::testStopVoidsWhatIsUnderWay()
{
    QFETCH(bool, offerUnderWay);
    scan({player(u"Ann"_s, 5, u"0"_s, u"травма"_s)});
    m_autodoc->setEnabled(true);
    m_autodoc->setRefreshEnabled(true);
    m_gameBrowser->flush();
    m_web->clearRequests();
    m_gameBrowser->clearCalls();
    showRoom(u"Торговый Зал"_s, {player(u"Bob"_s, 5, u"0"_s, u"травма"_s)});
    if (offerUnderWay)
        m_autodoc->offerNext();
    m_autodoc->scanOnlineList();
    m_autodoc->reloadOnlineList();
    m_autodoc->stop();
    QVERIFY(!m_autodoc->isEnabled());
    m_gameBrowser->flush();
    m_privateChatBrowser->flush();
    m_gameBrowser->flush();
    QVERIFY(!m_autodoc->offerTimer().isActive());
    QVERIFY(!m_autodoc->refreshTimer().isActive());
    QCOMPARE(m_lists.offered, QStringList({u"Ann"_s}));
    QCOMPARE(m_autodoc->autodocQueue(), offerUnderWay ? QStringList() : QStringList({u"Ann"_s}));
    QCOMPARE(saidLines().size(), offerUnderWay ? 1 : 0);
    QVERIFY(m_gameBrowser->calls().filter(u"setLocation"_s).isEmpty());

    m_autodoc->onlineListLoaded(); // off: not scanned
    m_gameBrowser->flush();
    QCOMPARE(m_lists.offered, QStringList({u"Ann"_s}));
}

QTEST_GUILESS_MAIN(TestAutodoc)
#include "TestAutodoc.moc"
