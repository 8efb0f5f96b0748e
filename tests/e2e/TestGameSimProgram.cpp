// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program the run command starts: `vatrel-gamesim --port N` serves the game's frameset on
// the city "capital" until it is asked to end, and refuses arguments it cannot use. The demo
// world it is given is a valid scenario, and `--demo` starts Vatrel on it.
#include "ProgramProcess.h"
#include "ScenarioFile.h"
#include "support/ProcessTree.h"
#include "support/WebEngineTestEnvironment.h"

#include <QDir>
#include <QFile>

#include <QProcess>
#include <QTcpServer>
#include <QTest>

#include <httplib.h>

using namespace Qt::Literals::StringLiterals;

class TestGameSimProgram : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void testServesTheFramesetUntilTerminated();
    void testRefusesBadArguments_data();
    void testRefusesBadArguments();
    void testDemoWorldLoads();
    void testDemoStartsVatrel();
};

namespace {

// A port nobody listens on right now.
quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

} // namespace

void TestGameSimProgram::testServesTheFramesetUntilTerminated()
{
    const quint16 port = freePort();
    QProcess sim;
    sim.start(QStringLiteral(VATREL_GAMESIM), {u"--port"_s, QString::number(port)});
    QVERIFY(sim.waitForStarted());
    QVERIFY(sim.waitForReadyRead(10000));
    const QString banner = QString::fromUtf8(sim.readLine()).trimmed();
    const QString top = u"http://capital.localhost:%1/"_s.arg(port);
    QCOMPARE(banner, u"vatrel-gamesim: serving "_s + top);

    httplib::Client client("127.0.0.1", port);
    const auto reply = client.Get("/", {{"Host", "capital.localhost:" + std::to_string(port)}});
    QVERIFY(reply);
    QCOMPARE(reply->status, 200);
    const QByteArray body = QByteArray::fromStdString(reply->body);
    QVERIFY(body.contains("<frameset"));
    QVERIFY(body.contains("name=\"refreshed\""));

    sim.terminate(); // SIGTERM, as a shell script ends it
    QVERIFY(sim.waitForFinished(10000));
    QCOMPARE(sim.exitStatus(), QProcess::NormalExit);
    QCOMPARE(sim.exitCode(), 0);
}

void TestGameSimProgram::testRefusesBadArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("port not a number") << QStringList{u"--port"_s, u"abc"_s} << u"--port"_s;
    QTest::newRow("port zero") << QStringList{u"--port"_s, u"0"_s} << u"--port"_s;
    QTest::newRow("port too large") << QStringList{u"--port"_s, u"65536"_s} << u"--port"_s;
    QTest::newRow("demo with another scenario")
        << QStringList{u"--demo"_s, u"--scenario"_s, u"world.json"_s} << u"--scenario"_s;
    QTest::newRow("missing scenario")
        << QStringList{u"--port"_s, u"1"_s, u"--scenario"_s, u"/nonexistent/world.json"_s}
        << u"world.json"_s;
}

void TestGameSimProgram::testRefusesBadArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QProcess sim;
    sim.start(QStringLiteral(VATREL_GAMESIM), arguments);
    QVERIFY(sim.waitForFinished(10000));
    QCOMPARE(sim.exitCode(), 1);
    const QString error = QString::fromUtf8(sim.readAllStandardError());
    QVERIFY2(error.startsWith(u"vatrel-gamesim: "_s) && error.contains(message), qPrintable(error));
}

void TestGameSimProgram::testDemoWorldLoads()
{
    const QString path = QFINDTESTDATA("../../tools/demo/world.json");
    QVERIFY(!path.isEmpty());
    const gamesim::World defaults = gamesim::World::defaults();
    gamesim::World world = defaults;
    QString error;
    QVERIFY2(gamesim::ScenarioFile::load(path, world, error), qPrintable(error));

    // The default cast first, as the demo configuration and a person's habits expect it.
    QVERIFY(world.players.size() > defaults.players.size());
    for (qsizetype i = 0; i < defaults.players.size(); ++i) {
        const gamesim::Player &mine = world.players[i];
        const gamesim::Player &base = defaults.players[i];
        QCOMPARE(mine.nick, base.nick);
        QCOMPARE(mine.password, base.password);
        QCOMPARE(mine.city, base.city);
        QCOMPARE(mine.level, base.level);
        QCOMPARE(mine.alignment, base.alignment);
        QCOMPARE(mine.trauma, base.trauma);
        QCOMPARE(mine.room, base.room);
    }
    // Then the injured the autodoc offers to, in the trade room, of every alignment it tells
    // apart, under a cycle that brings their traumas back.
    QStringList alignments;
    for (qsizetype i = defaults.players.size(); i < world.players.size(); ++i) {
        const gamesim::Player &player = world.players[i];
        QCOMPARE(world.playerIndex(player.nick), i); // no nick twice
        QCOMPARE(player.room, 1);
        QVERIFY2(!player.trauma.isEmpty(), qPrintable(player.nick));
        QVERIFY(world.cities.contains(player.city));
        alignments << player.alignment;
    }
    for (const QString &alignment : {u"0"_s, u"3"_s, u"1.1"_s, u"7"_s, u"3.01"_s})
        QVERIFY2(alignments.contains(alignment), qPrintable(alignment));
    QCOMPARE(world.traumaCycleSeconds, 40);
    QCOMPARE(world.rooms, defaults.rooms);
}

// The demo of an installed package: the world, the demo configuration in a temporary folder and
// Vatrel on it; asked to end, it ends Vatrel too and leaves no folder behind.
void TestGameSimProgram::testDemoStartsVatrel()
{
#ifndef Q_OS_LINUX
    QSKIP("reads /proc");
#endif
    WebEngineTestEnvironment::prepare(); // inherited by Vatrel: headless, as every test runs
    const quint16 port = freePort();
    QProcess sim;
    sim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    sim.start(QStringLiteral(VATREL_GAMESIM), {u"--demo"_s, u"--port"_s, QString::number(port)});
    QVERIFY(sim.waitForStarted());
    QVERIFY(sim.waitForReadyRead(10000));
    const QString banner = QString::fromUtf8(sim.readLine()).trimmed();
    QVERIFY2(banner.contains(u"http://capital.localhost:%1/"_s.arg(port)), qPrintable(banner));

    // Vatrel runs on the demo configuration, which holds the demo character.
    QString config;
    qint64 vatrel = 0;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (qint64 pid : ProcessTree::descendants(sim.processId())) {
                QFile cmdline(u"/proc/%1/cmdline"_s.arg(pid));
                if (!cmdline.open(QIODevice::ReadOnly))
                    continue;
                const QList<QByteArray> words = cmdline.readAll().split('\0');
                const qsizetype at = words.indexOf("--config");
                if (words.value(0).endsWith("/vatrel") && at > 0 && at + 1 < words.size()) {
                    config = QString::fromLocal8Bit(words[at + 1]);
                    vatrel = pid;
                }
            }
            return !config.isEmpty();
        }(),
        10000);
    QVERIFY(QFile::exists(config + u"/options.vtl"_s));
    QFile sites(config + u"/sites.ini"_s);
    QVERIFY(sites.open(QIODevice::ReadOnly));
    QVERIFY(sites.readAll().contains("GameDomain=localhost:" + QByteArray::number(port)));

    httplib::Client client("127.0.0.1", port);
    const auto reply = client.Get("/", {{"Host", "capital.localhost:" + std::to_string(port)}});
    QVERIFY(reply);
    QCOMPARE(reply->status, 200);

    // Vatrel closes its window the orderly way once it handles the signal.
    QTRY_VERIFY_WITH_TIMEOUT(ProgramProcess::catchesTerm(vatrel), 20000);
    sim.terminate();
    QVERIFY(sim.waitForFinished(30000));
    QCOMPARE(sim.exitStatus(), QProcess::NormalExit);
    QCOMPARE(sim.exitCode(), 0);
    QVERIFY(!QFile::exists(u"/proc/%1"_s.arg(vatrel))); // ended and reaped with the world
    QVERIFY(!QDir(config).exists());
}

QTEST_GUILESS_MAIN(TestGameSimProgram)
#include "TestGameSimProgram.moc"
