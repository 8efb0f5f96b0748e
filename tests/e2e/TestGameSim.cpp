#include "Cp1251.h"
#include "GameSim.h"
#include "ScenarioFile.h"

#include <QRegularExpression>
#include <QTest>

#include <httplib.h>

#ifdef Q_OS_UNIX
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

using namespace Qt::Literals::StringLiterals;
using gamesim::GameSim;

namespace {

struct Reply {
    int status = 0; // 0: no answer
    QByteArray body;
    httplib::Headers headers;

    QByteArray header(const char *name) const
    {
        const auto found = headers.find(name);
        return found == headers.end() ? QByteArray() : QByteArray::fromStdString(found->second);
    }
    QString text() const { return gamesim::Cp1251::decode(body); }
};

// The players every test starts with: the defaults and one whose password holds the bytes
// a form would escape.
gamesim::World testWorld()
{
    gamesim::World world = gamesim::World::defaults();
    world.players.append({u"Plus"_s, u"p&s+w %"_s, u"mooncity"_s, 3, u"7"_s, QString()});
    world.clr1 = u"c'lr"_s;
    world.chatSys = u"s\"1"_s;
    return world;
}

// One exchange over a plain socket, for header values as they are on the wire: httplib's
// client percent-decodes the header values it receives.
Reply wireExchange(quint16 port, const QByteArray &request)
{
    Reply reply;
#ifdef Q_OS_UNIX
    const int sock = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    QByteArray response;
    if (::connect(sock, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0 &&
        ::send(sock, request.constData(), size_t(request.size()), 0) == request.size()) {
        char buffer[4096];
        for (ssize_t got; (got = ::recv(sock, buffer, sizeof(buffer), 0)) > 0;)
            response.append(buffer, got);
    }
    ::close(sock);
    const qsizetype end = response.indexOf("\r\n\r\n");
    if (end < 0)
        return reply;
    const QList<QByteArray> lines = response.first(end).split('\n');
    reply.status = lines[0].split(' ').value(1).toInt();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            reply.headers.emplace(lines[i].first(colon).toStdString(),
                                  lines[i].sliced(colon + 1).trimmed().toStdString());
    }
    reply.body = response.sliced(end + 4);
#else
    Q_UNUSED(port);
    Q_UNUSED(request);
#endif
    return reply;
}

} // namespace

class TestGameSim : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void testFramesetAndItsFrames();
    void testPagesAreWindows1251();
    void testEncodeReplacesWhatTheCodePageLacks_data();
    void testEncodeReplacesWhatTheCodePageLacks();
    void testLogKeepsRawRequests();
    void testChatSend_data();
    void testChatSend();
    void testChatIdsGrowAndFormSubmitSays();
    void testLogin_data();
    void testLogin();
    void testPages_data();
    void testPages();
    void testPortsAreOwnedByOneSim();
    void testScenario_data();
    void testScenario();

private:
    Reply send(const QByteArray &method, const QString &host, const QByteArray &target,
               const QByteArray &body = {}, const httplib::Headers &extra = {});
    Reply get(const QString &label, const QByteArray &target, const httplib::Headers &extra = {})
    {
        return send("GET", label + u".localhost:%1"_s.arg(m_sim->port()), target, {}, extra);
    }
    QString withPort(const QString &text) const
    {
        return QString(text).replace(u"%PORT%"_s, QString::number(m_sim->port()));
    }

    std::unique_ptr<GameSim> m_sim;
};

void TestGameSim::init()
{
    m_sim = std::make_unique<GameSim>(testWorld());
    QVERIFY2(m_sim->start(), qPrintable(m_sim->error()));
    QVERIFY(m_sim->port() != 0);
}

void TestGameSim::cleanup()
{
    m_sim.reset();
}

Reply TestGameSim::send(const QByteArray &method, const QString &host, const QByteArray &target,
                        const QByteArray &body, const httplib::Headers &extra)
{
    httplib::Client client("127.0.0.1", m_sim->port());
    client.set_url_encode(false); // the target goes out byte for byte
    httplib::Headers headers = extra;
    headers.emplace("Host", host.toStdString());
    const httplib::Result result =
        method == "POST" ? client.Post(target.toStdString(), headers, body.toStdString(),
                                       "application/x-www-form-urlencoded")
                         : client.Get(target.toStdString(), headers);
    Reply reply;
    if (result) {
        reply.status = result->status;
        reply.body = QByteArray::fromStdString(result->body);
        reply.headers = result->headers;
    }
    return reply;
}

void TestGameSim::testFramesetAndItsFrames()
{
    const Reply top = get(u"capital"_s, "/");
    QCOMPARE(top.status, 200);
    QCOMPARE(top.header("Content-Type"), QByteArray("text/html; charset=windows-1251"));
    QCOMPARE(top.header("Cache-Control"), QByteArray("no-store"));
    QVERIFY(top.text().contains(
        u"var CLR1='c\\'lr'; var CLR2=''; var lastId=''; function slid(n){ lastId=String(n); }"_s));

    static const QRegularExpression frame(u"<frame name=\"([^\"]+)\" src=\"([^\"]+)\">"_s);
    QStringList names;
    QStringList sources;
    for (const QRegularExpressionMatch &match : frame.globalMatch(top.text())) {
        names << match.captured(1);
        sources << match.captured(2);
    }
    QCOMPARE(names, QStringList({u"top"_s, u"right"_s, u"main"_s, u"chat"_s, u"online"_s,
                                 u"buttons"_s, u"sound"_s, u"input"_s, u"send"_s, u"refreshed"_s}));
    QVERIFY2(QRegularExpression(u"^/main\\.pl\\?rnd=\\d+$"_s).match(sources[2]).hasMatch(),
             qPrintable(sources[2]));
    QCOMPARE(sources[3], u"/ch.pl?msgs"_s);
    QCOMPARE(sources[4], u"/ch.pl?online&amp;room=1"_s);
    QCOMPARE(sources[7], u"/ch.pl?input"_s);

    // Every frame of the set is served, on any city of the world.
    for (QString source : sources) {
        source.replace(u"&amp;"_s, u"&"_s);
        const Reply page = get(u"sandcity"_s, source.toLatin1());
        QVERIFY2(page.status == 200, qPrintable(source));
        QCOMPARE(page.header("Content-Type"), QByteArray("text/html; charset=windows-1251"));
    }
    QVERIFY(get(u"capital"_s, "/main.pl?rnd=1").text().contains(u"<img src=\"/i/logo.gif\""_s));
    const Reply logo = get(u"capital"_s, "/i/logo.gif");
    QCOMPARE(logo.header("Content-Type"), QByteArray("image/gif"));
    QVERIFY(logo.body.startsWith("GIF89a"));
    QVERIFY(get(u"capital"_s, "/frames/buttons.html")
                .text()
                .contains(u"selectAllChildren(document.getElementById('sel'))"_s));
}

void TestGameSim::testPagesAreWindows1251()
{
    const Reply top = get(u"capital"_s, "/");
    QVERIFY(top.body.contains("<title>\xC2\xE0\xF2\xE5\xEB\xE8\xFF</title>")); // "Вателия"
    QVERIFY(!top.body.contains("\xD0\x92")); // no UTF-8 "В" anywhere
    const Reply input = get(u"capital"_s, "/ch.pl?input");
    QVERIFY(input.body.contains("value=\"\xD1\xEA\xE0\xE7\xE0\xF2\xFC\"")); // "Сказать"
}

void TestGameSim::testEncodeReplacesWhatTheCodePageLacks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("cyrillic and yo") << u"Ёж я"_s << QByteArray("\xA8\xE6 \xFF");
    QTest::newRow("punctuation of the code page") << u"«—№»"_s << QByteArray("\xAB\x97\xB9\xBB");
    // The converter's own substitute would be 0x1A.
    QTest::newRow("snowman") << u"a☃b"_s << QByteArray("a?b");
    QTest::newRow("surrogate pair is one character") << u"x😀y"_s << QByteArray("x?y");
    QTest::newRow("lone surrogate") << QString(QChar(0xDC00)) << QByteArray("?");
    QTest::newRow("empty") << QString() << QByteArray();
}

void TestGameSim::testEncodeReplacesWhatTheCodePageLacks()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(gamesim::Cp1251::encode(text), bytes);
}

void TestGameSim::testLogKeepsRawRequests()
{
    const QString capital = u"capital.localhost:%1"_s.arg(m_sim->port());
    const QByteArray body("login=\xC0\xED\xED+1&psw=a+b%2B");
    const QByteArray target("/ch.pl?qqq=1&z=&color=000000&sys=1&om=0&lid=77&text=a+b%2Bc%C0");
    send("POST", capital, "/enter.pl", body);
    send("GET", capital, target, {}, {{"X-Probe", "1"}});
    const Reply missing = send("GET", u"nowhere.localhost:%1"_s.arg(m_sim->port()), "/x%20y");
    QCOMPARE(missing.status, 404);

    const QList<gamesim::RecordedRequest> log = m_sim->requests();
    QCOMPARE(log.size(), 3);
    QCOMPARE(log[0].method, QByteArray("POST"));
    QCOMPARE(log[0].host, capital.toLatin1());
    QCOMPARE(log[0].target, QByteArray("/enter.pl"));
    QCOMPARE(log[0].body, body);
    QCOMPARE(log[1].method, QByteArray("GET"));
    QCOMPARE(log[1].target, target);
    QVERIFY(log[1].headers.contains(qMakePair(QByteArray("X-Probe"), QByteArray("1"))));
    QCOMPARE(log[2].target, QByteArray("/x%20y"));

    m_sim->clearRequests();
    QVERIFY(m_sim->requests().isEmpty());
}

void TestGameSim::testChatSend_data()
{
    QTest::addColumn<QByteArray>("text");   // as it stands after "&text="
    QTest::addColumn<QByteArray>("cookie"); // empty: none
    QTest::addColumn<QString>("message");

    QTest::newRow("plain") << QByteArray("hello") << QByteArray() << u"Гость: hello"_s;
    QTest::newRow("escaped plus, raw plus")
        << QByteArray("a%2Bb+c") << QByteArray() << u"Гость: a+b c"_s;
    QTest::newRow("windows-1251 escapes")
        << QByteArray("%CF%F0%E8%E2%E5%F2") << QByteArray() << u"Гость: Привет"_s;
    QTest::newRow("ampersand belongs to the text")
        << QByteArray("a&b=c&text=d") << QByteArray() << u"Гость: a&amp;b=c&amp;text=d"_s;
    QTest::newRow("quote and markup")
        << QByteArray("it's%20%3Cb%3E") << QByteArray() << u"Гость: it&#39;s &lt;b&gt;"_s;
    QTest::newRow("backslash and line break")
        << QByteArray("a%5Cb%0D%0Ac") << QByteArray() << u"Гость: a&#92;b  c"_s;
    QTest::newRow("nick from the login cookie")
        << QByteArray("hi") << QByteArray("x=1; nick=%C2%EE%E8%ED") << u"Воин: hi"_s;
    QTest::newRow("cookie of a nick with a percent sign, decoded once")
        << QByteArray("hi") << QByteArray("nick=50%2541") << u"50%41: hi"_s;
}

void TestGameSim::testChatSend()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, cookie);
    QFETCH(QString, message);

    httplib::Headers headers;
    if (!cookie.isEmpty())
        headers.emplace("Cookie", cookie.toStdString());
    const Reply reply =
        get(u"capital"_s, "/ch.pl?qqq=1&z=&color=000000&sys=1&om=0&lid=77&text=" + text, headers);
    QCOMPARE(reply.status, 200);

    static const QRegularExpression script(
        u"^<script>try\\{top\\.slid\\((\\d{8})\\);top\\.frames\\[3\\]\\.am\\('([^\\n]*)'\\);"
        u"top\\.frames\\[7\\]\\.document\\.F1\\.text\\.value='';\\}"
        u"catch\\(e\\)\\{\\}</script>$"_s,
        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = script.match(reply.text());
    QVERIFY2(match.hasMatch(), reply.body.constData());
    QCOMPARE(match.captured(2), message);
    // As the client reads it: the argument of ".am('" runs to the first "');".
    const QString page = reply.text();
    const qsizetype from = page.indexOf(u".am('"_s) + 5;
    QCOMPARE(page.mid(from, page.indexOf(u"');"_s, from) - from), message);

    QCOMPARE(m_sim->chatMessages(), QStringList{message});
    QVERIFY(get(u"capital"_s, "/ch.pl?msgs").text().contains(message));
}

void TestGameSim::testChatIdsGrowAndFormSubmitSays()
{
    const QByteArray send = "/ch.pl?qqq=1&z=&color=000000&sys=1&om=0&lid=77&text=";
    static const QRegularExpression id(u"top\\.slid\\((\\d{8})\\)"_s);
    const QString first = id.match(get(u"capital"_s, send + "one").text()).captured(1);
    const QString second = id.match(get(u"mooncity"_s, send + "two").text()).captured(1);
    QVERIFY2(second.toInt() > first.toInt(), qPrintable(first + u' ' + second));

    // The chat input form submitted as a browser sends it: the line is said, the form is back.
    const Reply form = get(u"capital"_s, "/ch.pl?text=%F2%F0%E8+x&sys=1&om=0&lid=77&go=1");
    QVERIFY(form.text().contains(u"<form name=\"F1\""_s));
    QVERIFY(form.text().contains(u"top.frames[3].am('Гость: три x');"_s));
    // An empty line says nothing.
    get(u"capital"_s, send);
    QCOMPARE(m_sim->chatMessages(),
             QStringList({u"Гость: one"_s, u"Гость: two"_s, u"Гость: три x"_s}));
}

void TestGameSim::testLogin_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("cookie");
    QTest::addColumn<int>("players"); // afterwards; the test world has 7

    QTest::newRow("right password")
        << QByteArray("login=Ann&psw=ann1") << 302 << QByteArray("nick=Ann; Path=/") << 7;
    QTest::newRow("login in other case")
        << QByteArray("login=aNN&psw=ann1") << 302 << QByteArray("nick=Ann; Path=/") << 7;
    QTest::newRow("wrong password") << QByteArray("login=Ann&psw=ann") << 200 << QByteArray() << 7;
    QTest::newRow("no password") << QByteArray("login=Ann") << 200 << QByteArray() << 7;
    QTest::newRow("cyrillic, escaped windows-1251")
        << QByteArray("login=%C2%EE%E8%ED&psw=%EC%E5%F7") << 302
        << QByteArray("nick=%C2%EE%E8%ED; Path=/") << 7;
    QTest::newRow("cyrillic, unescaped bytes")
        << QByteArray("login=\xC2\xEE\xE8\xED&psw=\xEC\xE5\xF7") << 302
        << QByteArray("nick=%C2%EE%E8%ED; Path=/") << 7;
    QTest::newRow("password with & + % and blank, escaped")
        << QByteArray("login=Plus&psw=p%26s%2Bw%20%25") << 302 << QByteArray("nick=Plus; Path=/")
        << 7;
    // Unescaped, the "&" ends the password and the "+" is a blank: a form cannot carry them so.
    QTest::newRow("password with & + % and blank, unescaped")
        << QByteArray("login=Plus&psw=p&s+w %") << 200 << QByteArray() << 7;
    QTest::newRow("unknown login plays at once")
        << QByteArray("login=New%20one&psw=x") << 302 << QByteArray("nick=New%20one; Path=/") << 8;
    QTest::newRow("blank as plus, as a browser's form sends it")
        << QByteArray("login=New+one&psw=x") << 302 << QByteArray("nick=New%20one; Path=/") << 8;
}

void TestGameSim::testLogin()
{
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(QByteArray, cookie);
    QFETCH(int, players);

#ifndef Q_OS_UNIX
    QSKIP("reads the answer from a plain socket");
#endif
    const Reply reply =
        wireExchange(m_sim->port(), "POST /enter.pl HTTP/1.1\r\nHost: mooncity.localhost:" +
                                        QByteArray::number(m_sim->port()) +
                                        "\r\nConnection: close\r\nContent-Type: "
                                        "application/x-www-form-urlencoded\r\nContent-Length: " +
                                        QByteArray::number(body.size()) + "\r\n\r\n" + body);
    QCOMPARE(reply.status, status);
    QCOMPARE(reply.header("Set-Cookie"), cookie);
    if (status == 302)
        QCOMPARE(reply.header("Location"), QByteArray("/"));
    else
        QVERIFY(reply.text().contains(u"Неверный пароль"_s));

    const gamesim::World world = m_sim->world();
    QCOMPARE(world.players.size(), players);
    if (players == 8) {
        QCOMPARE(world.players.last().nick, u"New one"_s);
        QCOMPARE(world.players.last().password, u"x"_s);
        QCOMPARE(world.players.last().city, u"mooncity"_s);
    }
}

void TestGameSim::testPages_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("contains");

    const QString capital = u"capital.localhost:%PORT%"_s;
    QTest::newRow("front page") << u"www.localhost:%PORT%"_s << QByteArray("/") << 200
                                << u"action=\"http://capital.localhost:%PORT%/enter.pl\""_s;
    QTest::newRow("information by nick") << capital << QByteArray("/inf.pl?login=Bob") << 200
                                         << u"<title>Информация о Bob</title>"_s;
    QTest::newRow("information shows the city alone in its cell")
        << capital << QByteArray("/inf.pl?login=Bob") << 200 << u"<td>sandcity</td>"_s;
    QTest::newRow("information by number") << capital << QByteArray("/inf.pl?10000003") << 200
                                           << u"<title>Информация о Воин</title>"_s;
    QTest::newRow("information, escaped cyrillic nick")
        << capital << QByteArray("/inf.pl?login=%E2%EE%E8%ED") << 200
        << u"<title>Информация о Воин</title>"_s;
    QTest::newRow("information, no such player")
        << capital << QByteArray("/inf.pl?login=Nobody") << 200 << u"Персонаж не найден"_s;
    QTest::newRow("finished fights")
        << u"frostcity.localhost:%PORT%"_s << QByteArray("/zayavka.pl?logs=1&filter=Bob") << 200
        << u"Завершенные бои: Bob"_s;
    QTest::newRow("online list: room and head count")
        << capital << QByteArray("/ch.pl?online&room=1") << 200 << u"Торговый Зал (7)"_s;
    QTest::newRow("online list: an injured player")
        << capital << QByteArray("/ch.pl?online&room=1") << 200
        << u"\nw('Bob','10000002','1.5','','8',0,1,'легкая травма');\n"_s;
    QTest::newRow("online list: a healthy player")
        << capital << QByteArray("/ch.pl?online&room=1") << 200
        << u"\nw('Grey','10000004','0','','0',0,0,'');\n"_s;
    QTest::newRow("chat input form")
        << capital << QByteArray("/ch.pl?input") << 200
        << u"<form name=\"F1\" action=\"/ch.pl\" method=\"GET\"><input type=\"text\" "
           u"name=\"text\" size=\"60\"><input type=\"hidden\" name=\"sys\" value=\"s&quot;1\">"
           u"<input type=\"hidden\" name=\"om\" value=\"0\"><input type=\"hidden\" name=\"lid\" "
           u"value=\"77\"><input type=\"submit\" name=\"go\" value=\"Сказать\"></form>"_s;
    QTest::newRow("chat frame has am()")
        << capital << QByteArray("/ch.pl?msgs") << 200 << u"function am(t)"_s;
    QTest::newRow("full information by nick")
        << u"altinfo.localhost:%PORT%"_s << QByteArray("/inf.php?login=Ann") << 200
        << u"<title>Полная информация о Ann</title>"_s;
    QTest::newRow("full information by number")
        << u"altinfo.localhost:%PORT%"_s << QByteArray("/inf.php?id=10000001") << 200
        << u"<title>Полная информация о Ann</title>"_s;
    QTest::newRow("analysis") << u"analysis.localhost:%PORT%"_s
                              << QByteArray("/statdesk/analyze.php?nick=Ann&max_logs=7") << 200
                              << u"<title>Ann - анализ боев</title>"_s;
    QTest::newRow("forum") << u"support.localhost:%PORT%"_s
                           << QByteArray("/forum/viewforum.php?f=45") << 200 << u"Форум"_s;
    QTest::newRow("version page") << u"support.localhost:%PORT%"_s
                                  << QByteArray("/Vatrel/vtl_version.html") << 200 << u"0.41"_s;
    QTest::newRow("host name in capitals")
        << u"CAPITAL.LocalHost:%PORT%"_s << QByteArray("/") << 200 << u"<frameset"_s;
    QTest::newRow("unknown host") << u"nowhere.localhost:%PORT%"_s << QByteArray("/") << 404
                                  << QString();
    QTest::newRow("bare localhost") << u"localhost:%PORT%"_s << QByteArray("/") << 404 << QString();
    QTest::newRow("city page on the front site")
        << u"www.localhost:%PORT%"_s << QByteArray("/inf.pl?login=Ann") << 404 << QString();
    QTest::newRow("unknown path") << capital << QByteArray("/nothing.pl") << 404 << QString();
    QTest::newRow("login page by GET") << capital << QByteArray("/enter.pl") << 404 << QString();
    QTest::newRow("unknown chat page") << capital << QByteArray("/ch.pl?what") << 404 << QString();
}

void TestGameSim::testPages()
{
    QFETCH(QString, host);
    QFETCH(QByteArray, target);
    QFETCH(int, status);
    QFETCH(QString, contains);

    const Reply reply = send("GET", withPort(host), target);
    QCOMPARE(reply.status, status);
    QCOMPARE(reply.header("Content-Type"), QByteArray("text/html; charset=windows-1251"));
    QCOMPARE(reply.header("Cache-Control"), QByteArray("no-store"));
    QVERIFY2(reply.text().contains(withPort(contains)), reply.body.constData());
}

void TestGameSim::testPortsAreOwnedByOneSim()
{
    GameSim other;
    QVERIFY2(other.start(), qPrintable(other.error()));
    QVERIFY(other.port() != 0);
    QVERIFY(other.port() != m_sim->port());
    QCOMPARE(other.cityUrl(u"capital"_s), u"http://capital.localhost:%1/"_s.arg(other.port()));
    QCOMPARE(other.siteUrl(u"www"_s), u"http://www.localhost:%1"_s.arg(other.port()));

    // A port already served is refused, not shared.
    GameSim third;
    QVERIFY(!third.start(m_sim->port()));
    QVERIFY(third.error().contains(QString::number(m_sim->port())));
    QVERIFY(!other.start());

    // Each keeps its own log; a stopped sim can start again.
    get(u"capital"_s, "/");
    QCOMPARE(other.requests().size(), 0);
    QCOMPARE(m_sim->requests().size(), 1);
    const quint16 port = other.port();
    other.stop();
    QCOMPARE(other.port(), quint16(0));
    QVERIFY2(other.start(port), qPrintable(other.error()));
}

void TestGameSim::testScenario_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("error"); // empty: accepted

    QTest::newRow("whole") << QByteArray(
                                  R"({"cities": ["Alpha", "beta"], "roomTitle": "Комиссионка",
        "chatSys": "s", "chatOm": "o", "chatLid": "l", "clr1": "c",
        "players": [{"nick": "Zed", "password": "z", "city": "beta", "level": 255,
                     "alignment": "3.01", "trauma": "t"}]})")
                           << QString();
    QTest::newRow("empty object keeps everything") << QByteArray("{}") << QString();
    QTest::newRow("not json") << QByteArray(R"({"cities": [)") << u"not JSON at byte"_s;
    QTest::newRow("not an object") << QByteArray("[]") << u"must be a JSON object"_s;
    QTest::newRow("unknown key") << QByteArray(R"({"citys": []})") << u"unknown key \"citys\""_s;
    QTest::newRow("no cities") << QByteArray(R"({"cities": []})") << u"\"cities\""_s;
    QTest::newRow("empty city label") << QByteArray(R"({"cities": ["a", ""]})") << u"\"cities\""_s;
    QTest::newRow("level not a number")
        << QByteArray(R"({"players": [{"nick": "a", "level": "12"}]})")
        << u"players[0]: \"level\" must be a whole number"_s;
    QTest::newRow("level with a fraction")
        << QByteArray(R"({"players": [{"nick": "a", "level": 1.5}]})")
        << u"players[0]: \"level\""_s;
    QTest::newRow("player without nick")
        << QByteArray(R"({"players": [{"nick": "a"}, {"level": 1}]})")
        << u"players[1]: \"nick\" is missing"_s;
    QTest::newRow("text not a string") << QByteArray(R"({"roomTitle": 5})") << u"\"roomTitle\""_s;
}

void TestGameSim::testScenario()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, error);

    const gamesim::World before = gamesim::World::defaults();
    gamesim::World world = before;
    QString message;
    const bool applied = gamesim::ScenarioFile::apply(json, world, message);
    QCOMPARE(applied, error.isEmpty());
    if (!applied) {
        QVERIFY2(message.contains(error), qPrintable(message));
        QCOMPARE(world.players.size(), before.players.size()); // left as it was
        QCOMPARE(world.cities, before.cities);
        return;
    }
    if (json == "{}") {
        QCOMPARE(world.cities, before.cities);
        QCOMPARE(world.players.size(), before.players.size());
        return;
    }
    QCOMPARE(world.cities, QStringList({u"alpha"_s, u"beta"_s}));
    QCOMPARE(world.roomTitle, u"Комиссионка"_s);
    QCOMPARE(world.chatLid, u"l"_s);
    QCOMPARE(world.players.size(), 1);
    QCOMPARE(world.players[0].level, 255);
    QCOMPARE(world.players[0].alignment, u"3.01"_s);
    QCOMPARE(world.players[0].trauma, u"t"_s);
}

QTEST_GUILESS_MAIN(TestGameSim)
#include "TestGameSim.moc"
