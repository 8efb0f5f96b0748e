// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "flooders/ChatFlooder.h"
#include "gamesite/GameFrames.h"
#include "settings/ChatFlooderSettings.h"
#include "settings/OptionsRecord.h"
#include "support/ChatFixture.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

// The five rows of the chat flooder: their timers, the send at switching on, and the trade-room
// gate read at every tick.
class TestChatFlooder : public QObject, private ChatFixture {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void testSwitchingOnSaysAtOnce();
    void testInterval_data();
    void testInterval();
    void testTradeRoomGate_data();
    void testTradeRoomGate();
    void testGateFollowsTheRoom();
    void testMissingOnlineListIsReported();
    void testStopAllSilencesEveryRow();
    void testReadOutlivedBySwitches();

private:
    void tick(int row)
    {
        m_flooder->rowTick(row);
        m_gameBrowser->flush();
    }

    OptionsRecord m_options = OptionsRecord::defaults();
    FloodRows m_rows;
    std::unique_ptr<ChatFlooder> m_flooder;
};

void TestChatFlooder::init()
{
    setUpChat();
    m_options = OptionsRecord::defaults();
    const QStringList phrases = {u"one"_s, u"two+2"_s, u"three"_s, u"four"_s, u"five"_s};
    for (int i = 0; i < FloodRowCount; ++i)
        m_rows[i] = {phrases[i], FloodRow::DefaultSeconds};
    m_flooder = std::make_unique<ChatFlooder>(*m_sender, *m_gameBrowser, m_rows,
                                              ChatFlooderSettings(m_options));
    loadGame();
}

void TestChatFlooder::cleanup()
{
    m_flooder.reset();
    tearDownChat();
}

void TestChatFlooder::testSwitchingOnSaysAtOnce()
{
    QVERIFY(ChatFlooderSettings(m_options)
                .tradeRoomsOnly()); // the default; the world's room is the trade hall
    m_flooder->setRowEnabled(2, true);
    m_gameBrowser->flush();
    QCOMPARE(saidLines(), QStringList({u"two+2"_s}));
    QVERIFY(m_flooder->timer(2)->isActive());
    QCOMPARE(m_flooder->timer(2)->interval(), 230000);
    for (int row : {1, 3, 4, 5})
        QVERIFY(!m_flooder->timer(row)->isActive());

    // The phrase is read at each tick.
    m_rows[1].phrase = u"edited"_s;
    tick(2);
    QCOMPARE(saidLines(), QStringList({u"two+2"_s, u"edited"_s}));

    m_flooder->setRowEnabled(2, false);
    QVERIFY(!m_flooder->timer(2)->isActive());
    m_gameBrowser->flush();
    QCOMPARE(saidLines().size(), 2);
}

void TestChatFlooder::testInterval_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("milliseconds");
    QTest::newRow("lowest") << 10 << 10000;
    QTest::newRow("highest") << 5000 << 5000000;
    QTest::newRow("below is held") << 9 << 10000;
    QTest::newRow("above is held") << 5001 << 5000000;
    QTest::newRow("negative") << -5 << 10000;
}

void TestChatFlooder::testInterval()
{
    QFETCH(int, seconds);
    QFETCH(int, milliseconds);
    m_flooder->setRowEnabled(4, true);
    m_flooder->setRowInterval(4, seconds);
    QCOMPARE(m_flooder->timer(4)->interval(), milliseconds);
    QVERIFY(m_flooder->timer(4)->isActive());
}

void TestChatFlooder::testTradeRoomGate_data()
{
    QTest::addColumn<QString>("room");
    QTest::addColumn<bool>("tradeRoomsOnly");
    QTest::addColumn<bool>("says");
    QTest::newRow("trade hall") << u"Торговый Зал"_s << true << true;
    QTest::newRow("commission shop") << u"Комиссионка"_s << true << true;
    QTest::newRow("other room") << u"Зал Воинов"_s << true << false;
    QTest::newRow("case counts") << u"торговый зал"_s << true << false;
    QTest::newRow("other room, option off") << u"Зал Воинов"_s << false << true;
}

void TestChatFlooder::testTradeRoomGate()
{
    QFETCH(QString, room);
    QFETCH(bool, tradeRoomsOnly);
    QFETCH(bool, says);
    ChatFlooderSettings(m_options).setTradeRoomsOnly(tradeRoomsOnly);
    showRoom(room, m_world.players);
    m_flooder->setRowEnabled(1, true);
    m_gameBrowser->flush();
    QCOMPARE(saidLines(), says ? QStringList({u"one"_s}) : QStringList());
    // The room is read only when the option asks for it, searched in the page; the row runs
    // either way.
    QCOMPARE(
        m_gameBrowser->calls().contains(u"rootHtmlContains frame 4 Комиссионка (|Торговый Зал ("_s),
        tradeRoomsOnly);
    QVERIFY(!m_gameBrowser->calls().contains(u"rootHtml frame 4"_s));
    QVERIFY(m_flooder->timer(1)->isActive());
    QVERIFY(m_report->texts.isEmpty());
}

// The rows speak again as soon as the online list shows a trade room, with nothing done.
void TestChatFlooder::testGateFollowsTheRoom()
{
    showRoom(u"Зал Воинов"_s, m_world.players);
    m_flooder->setRowEnabled(1, true);
    m_flooder->setRowEnabled(3, true);
    m_gameBrowser->flush();
    tick(1);
    QVERIFY(saidLines().isEmpty());
    showRoom(u"Комиссионка"_s, m_world.players);
    tick(1);
    tick(3);
    QCOMPARE(saidLines(), QStringList({u"one"_s, u"three"_s}));
}

void TestChatFlooder::testMissingOnlineListIsReported()
{
    m_gameBrowser->showPage(u"about:blank"_s, FakePage());
    m_flooder->setRowEnabled(5, true);
    m_gameBrowser->flush();
    tick(5);
    QVERIFY(saidLines().isEmpty());
    QCOMPARE(m_report->texts.size(), 2);
    QVERIFY(m_flooder->timer(5)->isActive());
}

// The window closing stops every row, and a room read under way says nothing after it.
void TestChatFlooder::testStopAllSilencesEveryRow()
{
    QSignalSpy switched(m_flooder.get(), &ChatFlooder::rowSwitched);
    m_flooder->setRowEnabled(1, true);
    m_gameBrowser->flush();
    m_flooder->setRowEnabled(3, true);
    m_gameBrowser->flush();
    QCOMPARE(saidLines().size(), 2);
    m_flooder->rowTick(1); // its room read still under way
    m_flooder->stopAll();
    m_gameBrowser->flush();
    QCOMPARE(saidLines().size(), 2);
    for (int row = 1; row <= FloodRowCount; ++row)
        QVERIFY(!m_flooder->timer(row)->isActive());
    QCOMPARE(switched.size(), 4);
    QCOMPARE(switched.last(), QVariantList({3, false}));
}

// A row switched off and on while its room was read says its phrase once, not twice.
void TestChatFlooder::testReadOutlivedBySwitches()
{
    m_flooder->setRowEnabled(2, true);
    m_flooder->setRowEnabled(2, true); // already on: nothing
    m_flooder->setRowEnabled(2, false);
    m_flooder->setRowEnabled(2, true);
    m_gameBrowser->flush();
    QCOMPARE(saidLines(), QStringList({u"two+2"_s}));
    QVERIFY(m_flooder->timer(2)->isActive());
}

QTEST_GUILESS_MAIN(TestChatFlooder)
#include "TestChatFlooder.moc"
