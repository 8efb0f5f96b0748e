// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The local game world as a broken or hostile server: its escaping of hostile texts, the crowd,
// the nested frames, the stalled and the cut pages, and the scenario keys that set them.
#include "CityPages.h"
#include "Cp1251.h"
#include "GameSim.h"
#include "Html.h"
#include "ScenarioFile.h"

#include <QElapsedTimer>
#include <QTest>

#include <httplib.h>

#ifdef Q_OS_UNIX
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>
#endif

using namespace Qt::Literals::StringLiterals;

namespace {

struct Received {
    QByteArray head;
    QByteArray body;       // as it came, chunk sizes included when chunked
    bool closed = false;   // the server closed the connection
    bool timedOut = false; // still open when the reading stopped
};

// Sends a GET and reads for at most `ms`; a read that waits a second for more stops too.
Received receive(quint16 port, const QByteArray &target, int ms)
{
    Received got;
#ifdef Q_OS_UNIX
    const int sock = socket(AF_INET, SOCK_STREAM, 0);
    timeval wait{1, 0};
    setsockopt(sock, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof(wait));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const QByteArray request = "GET " + target +
                               " HTTP/1.1\r\nHost: capital.localhost:" + QByteArray::number(port) +
                               "\r\nConnection: close\r\n\r\n";
    QByteArray response;
    if (::connect(sock, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0 &&
        ::send(sock, request.constData(), size_t(request.size()), 0) == request.size()) {
        QElapsedTimer clock;
        clock.start();
        char buffer[4096];
        while (clock.elapsed() < ms) {
            const ssize_t n = ::recv(sock, buffer, sizeof(buffer), 0);
            if (n == 0) {
                got.closed = true;
                break;
            }
            if (n < 0) {
                got.timedOut = true;
                break;
            }
            response.append(buffer, n);
        }
        got.timedOut = got.timedOut || !got.closed;
    }
    ::close(sock);
    const qsizetype end = response.indexOf("\r\n\r\n");
    if (end >= 0) {
        got.head = response.first(end);
        got.body = response.sliced(end + 4);
    }
#else
    Q_UNUSED(port);
    Q_UNUSED(target);
    Q_UNUSED(ms);
#endif
    return got;
}

} // namespace

class TestGameSimHostile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void testEscapes_data();
    void testEscapes();
    void testCrowdInTheOnlineList();
    void testNestedFrames();
    void testBrokenDelivery_data();
    void testBrokenDelivery();
    void testScenarioKeys();
    void testScenarioErrors_data();
    void testScenarioErrors();
};

void TestGameSimHostile::testEscapes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("html");   // in element content and attributes
    QTest::addColumn<QString>("script"); // inside a single-quoted script string
    QTest::newRow("quotes") << u"a'b\"c"_s << u"a&#39;b&quot;c"_s << u"a\\'b\"c"_s;
    QTest::newRow("end of script") << u"</script>"_s << u"&lt;/script&gt;"_s << u"\\x3C/script>"_s;
    QTest::newRow("query escapes") << u"%&#+"_s << u"%&amp;#+"_s << u"%&#+"_s;
    QTest::newRow("NUL") << u"a\0b"_s << u"a\0b"_s << u"a\0b"_s;
    QTest::newRow("outside windows-1251") << u"☃"_s << u"&#9731;"_s << u"\\u2603"_s;
    QTest::newRow("beyond U+FFFF") << u"😀"_s << u"&#128512;"_s << u"\\ud83d\\ude00"_s;
    QTest::newRow("Cyrillic stays") << u"Ёж"_s << u"Ёж"_s << u"Ёж"_s;
}

// What leaves the server is windows-1251 that means the text: nothing becomes "?" on the way.
void TestGameSimHostile::testEscapes()
{
    QFETCH(QString, text);
    QFETCH(QString, html);
    QFETCH(QString, script);
    QCOMPARE(gamesim::Html::escape(text), html);
    QCOMPARE(gamesim::Html::scriptString(text), script);
    QCOMPARE(gamesim::Cp1251::decode(gamesim::Cp1251::encode(html)), html);
    QCOMPARE(gamesim::Cp1251::decode(gamesim::Cp1251::encode(script)), script);
}

void TestGameSimHostile::testCrowdInTheOnlineList()
{
    gamesim::World world = gamesim::World::defaults();
    world.crowd = {3, 2, 4};
    const QString room2 = gamesim::CityPages::onlineList(world, 2);
    QVERIFY(room2.contains(u"Комиссионка (3)"_s));
    QVERIFY(room2.contains(u"w('Толпа000001','10000007','0','','1',0,1,'травмаxxxx');"_s));
    QVERIFY(room2.contains(u"w('Толпа000003',"_s));
    QVERIFY(!room2.contains(u"Толпа000004"_s));
    QVERIFY(!gamesim::CityPages::onlineList(world, 1).contains(u"Толпа"_s));
}

void TestGameSimHostile::testNestedFrames()
{
    gamesim::World world = gamesim::World::defaults();
    world.frameDepth = 3;
    const QString main = gamesim::CityPages::mainPage(world, u"Ann"_s, 1, false);
    QVERIFY(main.contains(u"<iframe name=\"nest1\" src=\"/nest.pl?level=1&amp;depth=3\">"_s));
    QVERIFY(gamesim::CityPages::nestPage(3, 2).contains(u"/nest.pl?level=3&amp;depth=3"_s));
    QVERIFY(!gamesim::CityPages::nestPage(3, 3).contains(u"<iframe"_s));
    world.frameDepth = 0;
    QVERIFY(!gamesim::CityPages::mainPage(world, u"Ann"_s, 1, false).contains(u"<iframe"_s));
}

void TestGameSimHostile::testBrokenDelivery_data()
{
    QTest::addColumn<bool>("stalled");
    QTest::newRow("stalled") << true;
    QTest::newRow("cut") << false;
}

// Half the page goes out; a stalled one then trickles blanks with no end, a cut one is closed.
// Other pages are whole, and every request is recorded.
void TestGameSimHostile::testBrokenDelivery()
{
    QFETCH(bool, stalled);
    gamesim::World world = gamesim::World::defaults();
    (stalled ? world.stalledTargets : world.cutTargets) = QStringList({u"/ch.pl?online"_s});
    gamesim::GameSim sim(world);
    QVERIFY2(sim.start(), qPrintable(sim.error()));
    const QByteArray whole = gamesim::Cp1251::encode(gamesim::CityPages::onlineList(world, 1));

    const Received broken = receive(sim.port(), "/ch.pl?online&room=1", 1500);
    QVERIFY(broken.head.startsWith("HTTP/1.1 200"));
    const QByteArray half = whole.first(whole.size() / 2);
    if (stalled) {
        QVERIFY(broken.head.contains("Transfer-Encoding: chunked"));
        QVERIFY(broken.timedOut);
        QVERIFY(broken.body.contains(half));
        QVERIFY(!broken.body.contains(whole.sliced(half.size(), 20)));
        QVERIFY(broken.body.contains("\r\n1\r\n \r\n")); // a trickled blank
    } else {
        QVERIFY(broken.head.contains("Content-Length: " + QByteArray::number(whole.size())));
        QVERIFY(broken.closed);
        QCOMPARE(broken.body, half);
    }
    const Received fine = receive(sim.port(), "/ch.pl?msgs", 1500);
    QVERIFY(fine.closed);
    QVERIFY(fine.body.endsWith("</html>\n"));
    QCOMPARE(sim.requests().size(), 2);
    sim.stop(); // a stalled page does not hold the server up
}

void TestGameSimHostile::testScenarioKeys()
{
    gamesim::World world = gamesim::World::defaults();
    QString error;
    const QByteArray json =
        "{\"crowd\": {\"count\": 100000, \"room\": 2, \"padding\": 50},"
        " \"chatHistory\": [{\"speaker\": \"Ev'il\", \"text\": \"a\\u0000b \u2603\"}],"
        " \"frameDepth\": 40, \"stalledTargets\": [\"/ch.pl?online\"],"
        " \"cutTargets\": [\"/ch.pl?qqq\", \"/main.pl\"]}";
    QVERIFY2(gamesim::ScenarioFile::apply(json, world, error), qPrintable(error));
    QCOMPARE(world.crowd.count, 100000);
    QCOMPARE(world.crowd.room, 2);
    QCOMPARE(world.crowd.padding, 50);
    QCOMPARE(world.chatHistory.size(), 1);
    QCOMPARE(world.chatHistory[0].text, u"a\0b ☃"_s);
    QCOMPARE(world.frameDepth, 40);
    QCOMPARE(world.stalledTargets, QStringList({u"/ch.pl?online"_s}));
    QCOMPARE(world.cutTargets, QStringList({u"/ch.pl?qqq"_s, u"/main.pl"_s}));

    // The history is said as the server is made.
    gamesim::GameSim sim(world);
    QCOMPARE(sim.chatLines().size(), 1);
    QCOMPARE(sim.chatLines()[0].speaker, u"Ev'il"_s);
    QCOMPARE(sim.chatMessages()[0], u"Ev&#39;il: a\0b &#9731;"_s);
}

void TestGameSimHostile::testScenarioErrors_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("error");
    QTest::newRow("crowd not an object")
        << QByteArray("{\"crowd\": 5}") << u"\"crowd\" must be an object"_s;
    QTest::newRow("crowd in no room") << QByteArray("{\"crowd\": {\"count\": 1, \"room\": 9}}")
                                      << u"crowd: \"room\" 9 is not one of the 4 rooms"_s;
    QTest::newRow("negative padding")
        << QByteArray("{\"crowd\": {\"padding\": -1}}")
        << u"crowd: \"padding\" must be a whole number from 0 to 1000000"_s;
    QTest::newRow("history line without text")
        << QByteArray("{\"chatHistory\": [{\"speaker\": \"a\"}]}")
        << u"chatHistory[0]: \"text\" is missing or empty"_s;
    QTest::newRow("depth too deep") << QByteArray("{\"frameDepth\": 1001}")
                                    << u"\"frameDepth\" must be a whole number from 0 to 1000"_s;
    QTest::newRow("empty target") << QByteArray("{\"cutTargets\": [\"\"]}")
                                  << u"\"cutTargets\" must be a list of non-empty strings"_s;
    QTest::newRow("target not a list")
        << QByteArray("{\"stalledTargets\": \"/\"}")
        << u"\"stalledTargets\" must be a list of non-empty strings"_s;
}

void TestGameSimHostile::testScenarioErrors()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, error);
    gamesim::World world = gamesim::World::defaults();
    const gamesim::World before = world;
    QString said;
    QVERIFY(!gamesim::ScenarioFile::apply(json, world, said));
    QCOMPARE(said, error);
    QCOMPARE(world.crowd.count, before.crowd.count);
    QCOMPARE(world.frameDepth, before.frameDepth);
}

QTEST_GUILESS_MAIN(TestGameSimHostile)
#include "TestGameSimHostile.moc"
