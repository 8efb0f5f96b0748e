// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ChatLog.h"
#include "CityPages.h"
#include "Cp1251.h"
#include "DemoChatter.h"
#include "DownloadFile.h"
#include "FormQuery.h"
#include "GameSim.h"
#include "Html.h"
#include "ScenarioFile.h"
#include "SupportPages.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

#include <httplib.h>

#include <atomic>
#include <fstream>
#include <thread>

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

// The w('...') records of an online list page, one a line, in page order.
QStringList onlineRecords(const QString &page)
{
    static const QRegularExpression record(u"^w\\(.*\\);$"_s, QRegularExpression::MultilineOption);
    QStringList records;
    for (const QRegularExpressionMatch &match : record.globalMatch(page))
        records << match.captured(0);
    return records;
}

// The argument of ".am('" in a chat reply, read as the client reads it: up to the first "');".
QString amText(const QString &page)
{
    const qsizetype from = page.indexOf(u".am('"_s);
    if (from < 0)
        return QString();
    return page.mid(from + 5, page.indexOf(u"');"_s, from + 5) - from - 5);
}

const QByteArray kChatSend = "/ch.pl?qqq=1&z=&color=000000&sys=1&om=0&lid=77&text=";

// An attribute's text as the document holds it.
QString unescapeHtml(QString text)
{
    return text.replace(u"&#39;"_s, u"'"_s)
        .replace(u"&quot;"_s, u"\""_s)
        .replace(u"&lt;"_s, u"<"_s)
        .replace(u"&gt;"_s, u">"_s)
        .replace(u"&amp;"_s, u"&"_s);
}

// The single-quoted string arguments of a script call "f('a','b\'c');...", read as a script
// reads them; `rest` gets what follows the closing parenthesis. Empty on a malformed call.
QStringList callArguments(const QString &call, QString &rest)
{
    const auto at = [&call](qsizetype i) { return i < call.size() ? call[i] : QChar(); };
    QStringList arguments;
    qsizetype i = call.indexOf(u'(');
    if (i < 0)
        return {};
    for (++i; i < call.size() && call[i] == u'\'';) {
        QString argument;
        for (++i; i < call.size() && call[i] != u'\''; ++i) {
            if (call[i] != u'\\') {
                argument += call[i];
                continue;
            }
            const QChar next = at(++i);
            if (next == u'x') {
                argument += QChar(call.mid(i + 1, 2).toUShort(nullptr, 16));
                i += 2;
            } else {
                argument += next == u'n' ? QChar(u'\n') : next;
            }
        }
        arguments << argument;
        ++i; // the closing quote
        if (at(i) == u',')
            ++i;
    }
    if (at(i) != u')')
        return {};
    rest = call.mid(i + 1);
    return arguments;
}

// The magic links of a page: each link's onclick, as the document holds it, and its text.
QList<QPair<QString, QString>> magicLinks(const QString &page)
{
    const qsizetype from = page.indexOf(u"<p id=\"magic\">"_s);
    const QString magic = page.mid(from, page.indexOf(u"</p>"_s, from) - from);
    static const QRegularExpression link(u"<a href=\"#\" onclick=\"([^\"]*)\">([^<]*)</a>"_s);
    QList<QPair<QString, QString>> links;
    for (const QRegularExpressionMatch &match : link.globalMatch(magic))
        links.append({unescapeHtml(match.captured(1)), unescapeHtml(match.captured(2))});
    return links;
}

// The city label the client reads off an information page: in the body, the first "city</TD>"
// (else "city</td>"), the text before it back to the previous ">" with blanks skipped, and
// "city". Empty when the body has neither.
QString walkedCity(const QString &page)
{
    const QString body = page.mid(page.indexOf(u"<body>"_s));
    qsizetype at = body.indexOf(u"city</TD>"_s);
    if (at < 0)
        at = body.indexOf(u"city</td>"_s);
    if (at < 0)
        return QString();
    QString before;
    for (qsizetype i = at - 1; i >= 0 && body[i] != u'>'; --i) {
        if (body[i] != u' ')
            before.prepend(body[i]);
    }
    return before + u"city"_s;
}

// The lines a chat frame shows at load, in order.
QStringList frameLines(const QString &page)
{
    const qsizetype from = page.indexOf(u"<div id=\"msgs\">"_s) + 15;
    QStringList lines = page.mid(from, page.indexOf(u"</div>"_s, from) - from).split(u"<br>"_s);
    lines.removeLast(); // after the last "<br>"
    return lines;
}

// The id of the newest line that a chat frame holds from its load; -1 for none.
qint64 frameNewestId(const QString &page)
{
    static const QRegularExpression newest(u"var newestLineId = (\\d+);"_s);
    const QRegularExpressionMatch match = newest.match(page);
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

// A chat news answer as its script reads it.
struct News {
    qint64 newest = -1;
    QList<qint64> ids;
    QStringList lines; // their HTML
};

News readNews(const QByteArray &json)
{
    News news;
    const QJsonObject object = QJsonDocument::fromJson(json).object();
    news.newest = object.value(u"newest"_s).toInteger(-1);
    for (const QJsonValue &line : object.value(u"lines"_s).toArray()) {
        news.ids << line.toObject().value(u"id"_s).toInteger(-1);
        news.lines << line.toObject().value(u"html"_s).toString();
    }
    return news;
}

httplib::Headers cookieOf(const QByteArray &cookie)
{
    httplib::Headers headers;
    if (!cookie.isEmpty())
        headers.emplace("Cookie", cookie.toStdString());
    return headers;
}

// The peak of this process's resident memory in KiB; -1 where it cannot be read.
qint64 peakMemory()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.sliced(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// The same, the peak first brought down to what the process holds now where the kernel
// allows it, so that an earlier test's peak cannot hide a later one.
qint64 resetPeakMemory()
{
#ifdef Q_OS_LINUX
    std::ofstream("/proc/self/clear_refs") << "5";
#endif
    return peakMemory();
}

// The value of the attribute `name` of the element with that id, as the document holds it.
QString attributeOf(const QString &page, const QString &id, const QString &name)
{
    const QRegularExpression element(u"<[a-z]+ [^>]*id=\"%1\"[^>]*>"_s.arg(id));
    const QString tag = element.match(page).captured(0);
    const QRegularExpression attribute(u" %1=\"([^\"]*)\""_s.arg(name));
    return unescapeHtml(attribute.match(tag).captured(1));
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
    void testOnlineListShowsOneRoom_data();
    void testOnlineListShowsOneRoom();
    void testGotoMovesTheSpeaker_data();
    void testGotoMovesTheSpeaker();
    void testTraumasComeAndGo_data();
    void testTraumasComeAndGo();
    void testChatLines_data();
    void testChatLines();
    void testScenarioRooms_data();
    void testScenarioRooms();
    void testInventoryListsTheSets();
    void testPutOnAndTakeOff_data();
    void testPutOnAndTakeOff();
    void testFightForm();
    void testFightRecords();
    void testMainPagesOfferMagic_data();
    void testMainPagesOfferMagic();
    void testMagicUse_data();
    void testMagicUse();
    void testScenarioSetsAndMagic_data();
    void testScenarioSetsAndMagic();
    void testAttack_data();
    void testAttack();
    void testInformationPage_data();
    void testInformationPage();
    void testInformationOpensAnalysisInANewWindow_data();
    void testInformationOpensAnalysisInANewWindow();
    void testFinishedFightsOnEveryCity_data();
    void testFinishedFightsOnEveryCity();
    void testDemoWorldShowsAClanAndACity();
    void testChatShowsWhatThePlayerMaySee_data();
    void testChatShowsWhatThePlayerMaySee();
    void testChatNewsAfterAnId_data();
    void testChatNewsAfterAnId();
    void testChatFramePolls_data();
    void testChatFramePolls();
    void testSayWhileRequestsRun();
    void testDemoChatter();
    void testDownloadBytes();
    void testDownload_data();
    void testDownload();
    void testDownloadList_data();
    void testDownloadList();
    void testDownloadKeepsItsRate();
    void testLargeDownloadIsStreamed();
    void testStopEndsASlowDownload_data();
    void testStopEndsASlowDownload();
    void testLongTopic_data();
    void testLongTopic();
    void testTwoFramesHoldTheWordFiveTimes_data();
    void testTwoFramesHoldTheWordFiveTimes();
    void testPresetChatLines();
    void testLinksAndTheirImage_data();
    void testLinksAndTheirImage();
    void testTextFieldsAreSpellChecked_data();
    void testTextFieldsAreSpellChecked();

private:
    // Says the lines of the visibility tables and answers their ids, read off the chat frame.
    QList<qint64> sayVisibilityLines();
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
    // A GET over a plain socket with the connection closed after it: the headers as they are on
    // the wire, and a body cut short is seen as such.
    Reply wireGet(const QString &label, const QByteArray &target, const QByteArray &headers = {})
    {
        return wireExchange(m_sim->port(), "GET " + target +
                                               " HTTP/1.1\r\nHost: " + label.toLatin1() +
                                               ".localhost:" + QByteArray::number(m_sim->port()) +
                                               "\r\n" + headers + "Connection: close\r\n\r\n");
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
        u"top\\.frames\\[7\\]\\.document\\.f1\\.text\\.value='';\\}"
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
    QVERIFY(form.text().contains(u"<form name=\"f1\""_s));
    QVERIFY(form.text().contains(u"top.frames[3].am('Гость: три x');"_s));
    // An empty line says nothing.
    get(u"capital"_s, send);
    QCOMPARE(m_sim->chatMessages(),
             QStringList({u"Гость: one"_s, u"Гость: two"_s, u"Гость: три x"_s}));
    // Lines are recorded in order, the form's too; blank ones are not lines.
    const Reply blanks = get(u"capital"_s, send + "%20+%20");
    QVERIFY(!blanks.text().contains(u"am("_s));
    QStringList texts;
    for (const gamesim::ChatLine &line : m_sim->chatLines())
        texts << line.text;
    QCOMPARE(texts, QStringList({u"one"_s, u"two"_s, u"три x"_s}));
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
        << capital << QByteArray("/inf.pl?login=Bob") << 200
        << u"<tr><td>Город</td><TD>sandcity</TD></tr>"_s;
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
        << u"<form name=\"f1\" action=\"/ch.pl\" method=\"GET\"><input type=\"text\" "
           u"name=\"text\" size=\"60\" value=\"\"><input type=\"hidden\" name=\"sys\" "
           u"value=\"s&quot;1\">"
           u"<input type=\"hidden\" name=\"om\" value=\"0\"><input type=\"hidden\" name=\"lid\" "
           u"value=\"77\"><input type=\"submit\" name=\"go\" value=\"Сказать\"></form>"_s;
    QTest::newRow("chat frame has am()")
        << capital << QByteArray("/ch.pl?msgs") << 200 << u"function am(t)"_s;
    QTest::newRow("full information by nick")
        << u"altinfo.localhost:%PORT%"_s << QByteArray("/inf.php?login=Ann") << 200
        << u"<title>Полная информация о Ann</title>"_s;
    QTest::newRow("full information, escaped cyrillic nick")
        << u"altinfo.localhost:%PORT%"_s << QByteArray("/inf.php?login=%C2%EE%E8%ED") << 200
        << u"<title>Полная информация о Воин</title>"_s;
    QTest::newRow("full information by number of another")
        << u"altinfo.localhost:%PORT%"_s << QByteArray("/inf.php?id=10000002") << 200
        << u"<title>Полная информация о Bob</title>"_s;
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
    const QString support = u"support.localhost:%PORT%"_s;
    QTest::newRow("files: the list") << support << QByteArray("/files/") << 200
                                     << u"<a id=\"small\" href=\"/files/small.bin?size=65536\">"_s;
    QTest::newRow("files: a size too large") << support << QByteArray("/files/a.bin?size=209715201")
                                             << 400 << u"size: целое число от 0 до 209715200"_s;
    QTest::newRow("files: a rate that is no number")
        << support << QByteArray("/files/a.bin?rate=fast") << 400 << u"rate: целое число"_s;
    QTest::newRow("files: a negative cut")
        << support << QByteArray("/files/a.bin?failAt=-1") << 400 << u"failAt: целое число"_s;
    QTest::newRow("files: a name that is no UTF-8")
        << support << QByteArray("/files/%FF.bin") << 404 << QString();
    QTest::newRow("files: a slash in the name")
        << support << QByteArray("/files/a%2Fb.bin") << 404 << QString();
    QTest::newRow("files: a control character in the name")
        << support << QByteArray("/files/a%0Ab.bin") << 404 << QString();
    QTest::newRow("files: only on the support site")
        << capital << QByteArray("/files/a.bin") << 404 << QString();
    QTest::newRow("long topic: the title")
        << support << QByteArray("/forum/long.php") << 200 << u"<title>Длинная тема</title>"_s;
    QTest::newRow("long topic: every 0") << support << QByteArray("/forum/long.php?every=0") << 400
                                         << u"every: целое число от 1 до 1000000"_s;
    QTest::newRow("long topic: too many lines")
        << support << QByteArray("/forum/long.php?lines=100001") << 400
        << u"lines: целое число от 0 до 100000"_s;
    QTest::newRow("long topic: an empty word")
        << support << QByteArray("/forum/long.php?word=") << 400 << u"word: от 1 до 100 знаков"_s;
    QTest::newRow("two frames: an empty word")
        << support << QByteArray("/forum/twoframes.php?word=") << 400
        << u"word: от 1 до 100 знаков"_s;
    QTest::newRow("full screen: the button asks for it")
        << support << QByteArray("/forum/fullscreen.php") << 200
        << u"document.documentElement.requestFullscreen().catch(showError)"_s;
    QTest::newRow("full screen: the page reads its state")
        << support << QByteArray("/forum/fullscreen.php") << 200
        << u"var full = document.fullscreenElement != null;"_s;
    QTest::newRow("full screen: normal at the start")
        << support << QByteArray("/forum/fullscreen.php") << 200
        << u"<p id=\"state\" data-state=\"normal\" data-changes=\"0\">Обычный вид</p>"_s;
    QTest::newRow("post: a text area")
        << support << QByteArray("/forum/post.php") << 200 << u"<textarea name=\"message\""_s;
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
                                  R"({"cities": ["Alpha", "beta"], "rooms": ["Комиссионка"],
        "chatSys": "s", "chatOm": "o", "chatLid": "l", "clr1": "c", "chatDraft": "to [a\"b] ",
        "players": [{"nick": "Zed", "password": "z", "city": "beta", "level": 255,
                     "alignment": "3.01", "trauma": "t", "clan": "Eldvar"}, {"nick": "Yan"}]})")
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
    QTest::newRow("text not a string") << QByteArray(R"({"clr1": 5})") << u"\"clr1\""_s;
    QTest::newRow("poll interval too long")
        << QByteArray(R"({"chatPollMilliseconds": 600001})")
        << u"\"chatPollMilliseconds\" must be a whole number from 0 to 600000"_s;
    QTest::newRow("poll interval negative")
        << QByteArray(R"({"chatPollMilliseconds": -1})") << u"\"chatPollMilliseconds\""_s;
    QTest::newRow("chatter not true or false")
        << QByteArray(R"({"demoChatter": "yes"})") << u"\"demoChatter\" must be true or false"_s;
    QTest::newRow("clan not a string")
        << QByteArray(R"({"players": [{"nick": "a", "clan": "Eldvar"}, {"nick": "b", "clan": 1}]})")
        << u"players[1]: \"clan\" must be a string"_s;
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
    QCOMPARE(world.rooms, QStringList({u"Комиссионка"_s}));
    QCOMPARE(world.chatLid, u"l"_s);
    QCOMPARE(world.chatDraft, u"to [a\"b] "_s);
    // The chat input loads holding it, as typed.
    QVERIFY(gamesim::CityPages::chatInput(world).contains(
        u"name=\"text\" size=\"60\" value=\"to [a&quot;b] \""_s));
    QCOMPARE(world.players.size(), 2);
    QCOMPARE(world.players[0].level, 255);
    QCOMPARE(world.players[0].alignment, u"3.01"_s);
    QCOMPARE(world.players[0].trauma, u"t"_s);
    QCOMPARE(world.players[0].clan, u"Eldvar"_s);
    QCOMPARE(world.players[1].clan, QString()); // none unless given
}

void TestGameSim::testOnlineListShowsOneRoom_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("nicks");
    QTest::addColumn<QString>("record"); // one record the page holds exactly; empty: none

    // The world of these rows: Воин in room 2, Chaos in room 3, the others in room 1.
    const QStringList hall = {u"Ann"_s, u"Bob"_s, u"Grey"_s, u"Tarman"_s, u"Plus"_s};
    QTest::newRow("room 1") << QByteArray("/ch.pl?online&room=1") << u"Торговый Зал (5)"_s << hall
                            << u"w('Bob','10000002','1.5','','8',0,1,'легкая травма');"_s;
    QTest::newRow("no room given is room 1")
        << QByteArray("/ch.pl?online") << u"Торговый Зал (5)"_s << hall << QString();
    // The number stays the player's place in the world, not in the room.
    QTest::newRow("room 2") << QByteArray("/ch.pl?online&room=2") << u"Комиссионка (1)"_s
                            << QStringList{u"Воин"_s}
                            << u"w('Воин','10000003','3','','10',0,1,'средняя травма');"_s;
    QTest::newRow("room 3") << QByteArray("/ch.pl?online&room=3") << u"Зал Воинов (1)"_s
                            << QStringList{u"Chaos"_s}
                            << u"w('Chaos','10000006','2','','5',0,0,'');"_s;
    QTest::newRow("room 4, empty") << QByteArray("/ch.pl?online&room=4") << u"Бойцовский клуб (0)"_s
                                   << QStringList() << QString();
    QTest::newRow("unknown room") << QByteArray("/ch.pl?online&room=9") << u"Комната 9 (0)"_s
                                  << QStringList() << QString();
    QTest::newRow("room zero") << QByteArray("/ch.pl?online&room=0") << u"Комната 0 (0)"_s
                               << QStringList() << QString();
    QTest::newRow("room not a number")
        << QByteArray("/ch.pl?online&room=x") << u"Комната 0 (0)"_s << QStringList() << QString();
}

void TestGameSim::testOnlineListShowsOneRoom()
{
    QFETCH(QByteArray, target);
    QFETCH(QString, title);
    QFETCH(QStringList, nicks);
    QFETCH(QString, record);

    gamesim::World world = m_sim->world();
    world.players[2].room = 2;
    world.players[5].room = 3;
    m_sim->setWorld(world);

    const QString page = get(u"sandcity"_s, target).text();
    QVERIFY2(page.contains(u"<b id=\"room\">"_s + title + u"</b>"_s), qPrintable(page));
    // The client reads the records at fixed offsets: the shape must not move.
    static const QRegularExpression shape(
        u"^w\\('([^']*)','\\d{8}','[^']*','','\\d+',0,[01],'[^']*'\\);$"_s);
    QStringList seen;
    for (const QString &call : onlineRecords(page)) {
        const QRegularExpressionMatch match = shape.match(call);
        QVERIFY2(match.hasMatch(), qPrintable(call));
        seen << match.captured(1);
    }
    QCOMPARE(seen, nicks);
    if (!record.isEmpty())
        QVERIFY2(onlineRecords(page).contains(record), qPrintable(page));
}

void TestGameSim::testGotoMovesTheSpeaker_data()
{
    QTest::addColumn<QByteArray>("cookie"); // empty: a guest
    QTest::addColumn<int>("from");          // the room the world puts the speaker in
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<int>("room"); // where the speaker is afterwards
    QTest::addColumn<bool>("moved");

    QTest::newRow("to room 2") << QByteArray("nick=Ann") << 1 << QByteArray("/main.pl?goto=2") << 2
                               << true;
    QTest::newRow("cyrillic nick to the last room")
        << QByteArray("nick=%C2%EE%E8%ED") << 1 << QByteArray("/main.pl?goto=4") << 4 << true;
    QTest::newRow("back to room 1")
        << QByteArray("nick=Ann") << 3 << QByteArray("/main.pl?goto=1") << 1 << true;
    QTest::newRow("plain main page keeps the room")
        << QByteArray("nick=Ann") << 3 << QByteArray("/main.pl?rnd=5") << 3 << false;
    QTest::newRow("unknown room") << QByteArray("nick=Ann") << 2 << QByteArray("/main.pl?goto=5")
                                  << 2 << false;
    QTest::newRow("room zero") << QByteArray("nick=Ann") << 2 << QByteArray("/main.pl?goto=0") << 2
                               << false;
    QTest::newRow("not a number") << QByteArray("nick=Ann") << 2 << QByteArray("/main.pl?goto=2x")
                                  << 2 << false;
    // A guest is in no room of the world; its pages show room 1.
    QTest::newRow("guest") << QByteArray() << 1 << QByteArray("/main.pl?goto=2") << 1 << false;
}

void TestGameSim::testGotoMovesTheSpeaker()
{
    QFETCH(QByteArray, cookie);
    QFETCH(int, from);
    QFETCH(QByteArray, target);
    QFETCH(int, room);
    QFETCH(bool, moved);

    gamesim::World world = m_sim->world();
    for (gamesim::Player &player : world.players)
        player.room = from;
    m_sim->setWorld(world);
    httplib::Headers headers;
    if (!cookie.isEmpty())
        headers.emplace("Cookie", cookie.toStdString());

    const QString page = get(u"capital"_s, target, headers).text();
    const QString reload = u"<script>try{top.frames[4].location='/ch.pl?online&room=%1';}"
                           u"catch(e){}</script>"_s.arg(room);
    QCOMPARE(page.contains(reload), moved);
    QCOMPARE(page.count(u"top.frames[4]"_s), moved ? 1 : 0);
    QVERIFY2(page.contains(u"Вы в комнате: <b>"_s + world.rooms[room - 1] + u"</b>"_s),
             qPrintable(page));
    for (int n = 1; n <= world.rooms.size(); ++n) {
        const QString link = u"href=\"/main.pl?goto=%1\">%2</a>"_s.arg(n).arg(world.rooms[n - 1]);
        QVERIFY2(page.contains(link), qPrintable(link));
    }

    // The frameset the speaker loads next opens the online list of that room, which lists them.
    static const QRegularExpression online(u"<frame name=\"online\" src=\"([^\"]+)\">"_s);
    const QString top = get(u"capital"_s, "/", headers).text();
    QCOMPARE(online.match(top).captured(1), u"/ch.pl?online&amp;room=%1"_s.arg(room));
    if (cookie.isEmpty())
        return;
    const QString nick = gamesim::FormQuery::decode(cookie.sliced(5));
    const gamesim::World after = m_sim->world();
    QCOMPARE(after.players[after.playerIndex(nick)].room, room);
    const QString list = get(u"capital"_s, "/ch.pl?online&room=" + QByteArray::number(room)).text();
    QVERIFY(list.contains(u"w('"_s + nick + u"',"_s));
    if (moved) {
        const QString left =
            get(u"capital"_s, "/ch.pl?online&room=" + QByteArray::number(from)).text();
        QVERIFY(!left.contains(u"w('"_s + nick + u"',"_s));
    }
}

void TestGameSim::testTraumasComeAndGo_data()
{
    QTest::addColumn<int>("cycle");
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QStringList>("injured");

    // Of the test world, Bob (place 1), Воин (2) and Tarman (4) have traumas.
    const QStringList all = {u"Bob"_s, u"Воин"_s, u"Tarman"_s};
    const QStringList even = {u"Воин"_s, u"Tarman"_s};
    const QStringList odd = {u"Bob"_s};
    QTest::newRow("no cycle") << 0 << qint64(41) << all;
    QTest::newRow("first period starts") << 40 << qint64(0) << even;
    QTest::newRow("first period ends") << 40 << qint64(39) << even;
    QTest::newRow("second period") << 40 << qint64(40) << odd;
    QTest::newRow("third period") << 40 << qint64(80) << even;
    QTest::newRow("one-second cycle, far on") << 1 << qint64(100001) << odd;
}

void TestGameSim::testTraumasComeAndGo()
{
    QFETCH(int, cycle);
    QFETCH(qint64, seconds);
    QFETCH(QStringList, injured);

    gamesim::World world = m_sim->world();
    world.traumaCycleSeconds = cycle;
    m_sim->setWorld(world);
    m_sim->setClock([seconds] { return seconds; });

    static const QRegularExpression record(u"^w\\('([^']*)',.*,0,([01]),'([^']*)'\\);$"_s);
    QStringList seen;
    for (const QString &call : onlineRecords(get(u"capital"_s, "/ch.pl?online&room=1").text())) {
        const QRegularExpressionMatch match = record.match(call);
        QVERIFY2(match.hasMatch(), qPrintable(call));
        const qsizetype index = world.playerIndex(match.captured(1));
        if (match.captured(2) == u"1"_s) {
            seen << match.captured(1);
            QCOMPARE(match.captured(3), world.players[index].trauma);
        } else {
            QCOMPARE(match.captured(3), QString());
        }
    }
    QCOMPARE(seen, injured);
    // The information page agrees with the list, and the world keeps every trauma.
    const QString bob = get(u"capital"_s, "/inf.pl?login=Bob").text();
    QCOMPARE(bob.contains(u"<td>легкая травма</td>"_s), injured.contains(u"Bob"_s));
    QCOMPARE(m_sim->world().players[1].trauma, u"легкая травма"_s);
}

void TestGameSim::testChatLines_data()
{
    QTest::addColumn<QByteArray>("sent"); // as it stands after "&text="
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("recipients");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("am"); // the line as the reply hands it to the chat frame

    QTest::newRow("public") << QByteArray("hello%20all") << u"hello all"_s << QStringList()
                            << u"hello all"_s << u"Ann: hello all"_s;
    QTest::newRow("private") << QByteArray("private%20%5BBob%5D%20hi%21") << u"private [Bob] hi!"_s
                             << QStringList{u"Bob"_s} << u"hi!"_s << u"[Ann] private [Bob] hi!"_s;
    QTest::newRow("several prefixes")
        << QByteArray("private%20%5BBob%5D%20private%20%5BGrey%5D%20meet%20private%20%5Bx%5D")
        << u"private [Bob] private [Grey] meet private [x]"_s << QStringList{u"Bob"_s, u"Grey"_s}
        << u"meet private [x]"_s << u"[Ann] private [Bob] private [Grey] meet private [x]"_s;
    QTest::newRow("cyrillic, windows-1251 escapes")
        << QByteArray("private%20%5B%C2%EE%E8%ED%5D%20%CF%F0%E8%E2%E5%F2")
        << u"private [Воин] Привет"_s << QStringList{u"Воин"_s} << u"Привет"_s
        << u"[Ann] private [Воин] Привет"_s;
    QTest::newRow("escaped & # % +")
        << QByteArray("a%26b%23c%25d%2Be%3Df") << u"a&b#c%d+e=f"_s << QStringList()
        << u"a&b#c%d+e=f"_s << u"Ann: a&amp;b#c%d+e=f"_s;
    QTest::newRow("escaped percent before hex digits, decoded once")
        << QByteArray("100%2541") << u"100%41"_s << QStringList() << u"100%41"_s
        << u"Ann: 100%41"_s;
    QTest::newRow("raw plus is a blank, raw & stays")
        << QByteArray("private+[Bob]+a&b") << u"private [Bob] a&b"_s << QStringList{u"Bob"_s}
        << u"a&b"_s << u"[Ann] private [Bob] a&amp;b"_s;
    QTest::newRow("no blank after the bracket")
        << QByteArray("private%20%5BBob%5Dhi") << u"private [Bob]hi"_s << QStringList()
        << u"private [Bob]hi"_s << u"Ann: private [Bob]hi"_s;
    QTest::newRow("no nick in the brackets")
        << QByteArray("private%20%5B%5D%20hi") << u"private [] hi"_s << QStringList()
        << u"private [] hi"_s << u"Ann: private [] hi"_s;
    QTest::newRow("prefix not leading")
        << QByteArray("hi%20private%20%5BBob%5D%20x") << u"hi private [Bob] x"_s << QStringList()
        << u"hi private [Bob] x"_s << u"Ann: hi private [Bob] x"_s;
    QTest::newRow("private, quote backslash and line break escaped")
        << QByteArray("private%20%5BB%27ob%5D%20it%27s%20a%5Cb%0D%0Ac")
        << u"private [B'ob] it's a\\b\r\nc"_s << QStringList{u"B'ob"_s} << u"it's a\\b\r\nc"_s
        << u"[Ann] private [B&#39;ob] it&#39;s a&#92;b  c"_s;
}

void TestGameSim::testChatLines()
{
    QFETCH(QByteArray, sent);
    QFETCH(QString, text);
    QFETCH(QStringList, recipients);
    QFETCH(QString, message);
    QFETCH(QString, am);

    const Reply reply = get(u"capital"_s, kChatSend + sent, {{"Cookie", "nick=Ann"}});
    QCOMPARE(amText(reply.text()), am);
    QVERIFY(reply.text().contains(u"top.frames[7].document.f1.text.value=''"_s));

    const QList<gamesim::ChatLine> lines = m_sim->chatLines();
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0].speaker, u"Ann"_s);
    QCOMPARE(lines[0].text, text);
    QCOMPARE(lines[0].recipients, recipients);
    QCOMPARE(lines[0].message, message);
    QCOMPARE(m_sim->chatMessages(), QStringList{am});
}

void TestGameSim::testScenarioRooms_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("error");      // empty: accepted
    QTest::addColumn<QStringList>("rooms");  // when accepted
    QTest::addColumn<QList<int>>("inRooms"); // the players' rooms, when accepted
    QTest::addColumn<int>("cycle");          // when accepted

    const QStringList defaults = gamesim::World::defaults().rooms;
    const QList<int> allInHall(gamesim::World::defaults().players.size(), 1);
    QTest::newRow("rooms, a player's room, cycle")
        << QByteArray(R"({"rooms": ["A", "B"], "traumaCycleSeconds": 40,
                          "players": [{"nick": "a", "room": 2}, {"nick": "b"}]})")
        << QString() << QStringList{u"A"_s, u"B"_s} << QList<int>{2, 1} << 40;
    QTest::newRow("defaults: four rooms, everyone in the first, no cycle")
        << QByteArray("{}") << QString() << defaults << allInHall << 0;
    QTest::newRow("rooms not a list")
        << QByteArray(R"({"rooms": "A"})") << u"\"rooms\" must be a list of room titles"_s
        << QStringList() << QList<int>() << 0;
    QTest::newRow("no rooms") << QByteArray(R"({"rooms": []})") << u"\"rooms\""_s << QStringList()
                              << QList<int>() << 0;
    QTest::newRow("a title not a string") << QByteArray(R"({"rooms": ["A", 2]})") << u"\"rooms\""_s
                                          << QStringList() << QList<int>() << 0;
    QTest::newRow("room not a number") << QByteArray(R"({"players": [{"nick": "a", "room": "2"}]})")
                                       << u"players[0]: \"room\" must be a whole number from 1"_s
                                       << QStringList() << QList<int>() << 0;
    QTest::newRow("room zero") << QByteArray(R"({"players": [{"nick": "a", "room": 0}]})")
                               << u"players[0]: \"room\""_s << QStringList() << QList<int>() << 0;
    QTest::newRow("room past the rooms")
        << QByteArray(R"({"rooms": ["A"], "players": [{"nick": "a"}, {"nick": "b", "room": 2}]})")
        << u"players[1]: \"room\" 2 is not one of the 1 rooms"_s << QStringList() << QList<int>()
        << 0;
    QTest::newRow("cycle not a number")
        << QByteArray(R"({"traumaCycleSeconds": "40"})")
        << u"\"traumaCycleSeconds\" must be a whole number"_s << QStringList() << QList<int>() << 0;
    QTest::newRow("cycle negative")
        << QByteArray(R"({"traumaCycleSeconds": -1})") << u"\"traumaCycleSeconds\""_s
        << QStringList() << QList<int>() << 0;
    QTest::newRow("cycle with a fraction")
        << QByteArray(R"({"traumaCycleSeconds": 0.5})") << u"\"traumaCycleSeconds\""_s
        << QStringList() << QList<int>() << 0;
}

void TestGameSim::testScenarioRooms()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, error);
    QFETCH(QStringList, rooms);
    QFETCH(QList<int>, inRooms);
    QFETCH(int, cycle);

    const gamesim::World before = gamesim::World::defaults();
    gamesim::World world = before;
    QString message;
    const bool applied = gamesim::ScenarioFile::apply(json, world, message);
    QVERIFY2(applied == error.isEmpty(), qPrintable(message));
    if (!applied) {
        QVERIFY2(message.contains(error), qPrintable(message));
        QCOMPARE(world.rooms, before.rooms); // left as it was
        QCOMPARE(world.traumaCycleSeconds, 0);
        return;
    }
    QCOMPARE(world.rooms, rooms);
    QList<int> seen;
    for (const gamesim::Player &player : world.players)
        seen << player.room;
    QCOMPARE(seen, inRooms);
    QCOMPARE(world.traumaCycleSeconds, cycle);
}

void TestGameSim::testInventoryListsTheSets()
{
    gamesim::World world = m_sim->world();
    // A code need not have ten characters; a name may hold what HTML escapes.
    world.sets = {{u"Боевой"_s, u"a1b2c3d4e5"_s},
                  {u"Охота & рыбалка"_s, u"k1"_s},
                  {u"<\"Тень\">"_s, u"x9y8z7w6v5u4"_s}};
    world.players[0].wornSet = u"k1"_s;
    m_sim->setWorld(world);

    const QString page = get(u"capital"_s, "/main.pl?edit=1", {{"Cookie", "nick=Ann"}}).text();
    QVERIFY(page.contains(u"<title>Инвентарь</title>"_s));
    QVERIFY2(page.contains(u"<p id=\"worn\">На вас: <b>Охота &amp; рыбалка</b></p>"_s),
             qPrintable(page));
    QVERIFY(
        page.contains(u"<a href=\"/main.pl?skmp=a1b2c3d4e5&amp;sd=1\">Надеть \"Боевой\"</a>"_s));
    QVERIFY(page.contains(u"skmp=k1&amp;sd=1\">Надеть \"Охота &amp; рыбалка\"</a>"_s));
    // As the client reads a set: the code runs from "skmp=" to "&", the name is the link's text.
    static const QRegularExpression set(u"skmp=([^&\"]*)&[^>]*>Надеть \"([^<]*)\"</a>"_s);
    QStringList seen;
    for (const QRegularExpressionMatch &match : set.globalMatch(page))
        seen << match.captured(1) + u' ' + unescapeHtml(match.captured(2));
    QCOMPARE(seen, QStringList({u"a1b2c3d4e5 Боевой"_s, u"k1 Охота & рыбалка"_s,
                                u"x9y8z7w6v5u4 <\"Тень\">"_s}));
    QVERIFY(page.contains(u"<a href=\"/main.pl?setdown=all\">Снять все</a>"_s));
    // A guest wears nothing.
    QVERIFY(get(u"capital"_s, "/main.pl?edit=1")
                .text()
                .contains(u"<p id=\"worn\">На вас ничего не надето</p>"_s));
}

void TestGameSim::testPutOnAndTakeOff_data()
{
    QTest::addColumn<QByteArray>("cookie"); // empty: a guest
    QTest::addColumn<QString>("worn");      // what every player wears before
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QString>("after"); // what the speaker wears afterwards
    QTest::addColumn<QString>("line");  // the worn line's text
    QTest::addColumn<bool>("error");

    const QString nothing = u"На вас ничего не надето"_s;
    QTest::newRow("put on") << QByteArray("nick=Ann") << QString()
                            << QByteArray("/main.pl?skmp=a1b2c3d4e5&sd=1") << u"a1b2c3d4e5"_s
                            << u"На вас: <b>Боевой</b>"_s << false;
    QTest::newRow("put on over another, name with &")
        << QByteArray("nick=Ann") << u"f6g7h8i9j0"_s << QByteArray("/main.pl?skmp=k1l2m3n4o5")
        << u"k1l2m3n4o5"_s << u"На вас: <b>Охота &amp; рыбалка</b>"_s << false;
    QTest::newRow("cyrillic nick") << QByteArray("nick=%C2%EE%E8%ED") << QString()
                                   << QByteArray("/main.pl?skmp=f6g7h8i9j0&sd=1") << u"f6g7h8i9j0"_s
                                   << u"На вас: <b>Мирный</b>"_s << false;
    QTest::newRow("escaped code") << QByteArray("nick=Ann") << QString()
                                  << QByteArray("/main.pl?skmp=p%2Bq&sd=1") << u"p+q"_s
                                  << u"На вас: <b>Плюс</b>"_s << false;
    QTest::newRow("code as the inventory's link carries it")
        << QByteArray("nick=Ann") << QString() << QByteArray("/main.pl?skmp=p+q&sd=1") << u"p+q"_s
        << u"На вас: <b>Плюс</b>"_s << false;
    QTest::newRow("unknown code changes nothing")
        << QByteArray("nick=Ann") << u"f6g7h8i9j0"_s << QByteArray("/main.pl?skmp=zzzzzzzzzz&sd=1")
        << u"f6g7h8i9j0"_s << u"На вас: <b>Мирный</b>"_s << true;
    QTest::newRow("code in other case is unknown")
        << QByteArray("nick=Ann") << QString() << QByteArray("/main.pl?skmp=A1B2C3D4E5")
        << QString() << nothing << true;
    QTest::newRow("empty code") << QByteArray("nick=Ann") << u"a1b2c3d4e5"_s
                                << QByteArray("/main.pl?skmp=&sd=1") << u"a1b2c3d4e5"_s
                                << u"На вас: <b>Боевой</b>"_s << true;
    QTest::newRow("take off") << QByteArray("nick=Ann") << u"a1b2c3d4e5"_s
                              << QByteArray("/main.pl?setdown=all") << QString() << nothing
                              << false;
    QTest::newRow("take off with nothing on")
        << QByteArray("nick=Ann") << QString() << QByteArray("/main.pl?setdown=all") << QString()
        << nothing << false;
    QTest::newRow("guest puts on nothing")
        << QByteArray() << QString() << QByteArray("/main.pl?skmp=a1b2c3d4e5") << QString()
        << nothing << false;
    QTest::newRow("guest takes nobody's off")
        << QByteArray() << u"a1b2c3d4e5"_s << QByteArray("/main.pl?setdown=all") << QString()
        << nothing << false;
}

void TestGameSim::testPutOnAndTakeOff()
{
    QFETCH(QByteArray, cookie);
    QFETCH(QString, worn);
    QFETCH(QByteArray, target);
    QFETCH(QString, after);
    QFETCH(QString, line);
    QFETCH(bool, error);

    gamesim::World world = m_sim->world();
    world.sets.append({u"Плюс"_s, u"p+q"_s});
    for (gamesim::Player &player : world.players)
        player.wornSet = worn;
    m_sim->setWorld(world);
    httplib::Headers headers;
    if (!cookie.isEmpty())
        headers.emplace("Cookie", cookie.toStdString());

    const QString page = get(u"capital"_s, target, headers).text();
    const QString wornLine = u"<p id=\"worn\">"_s + line + u"</p>"_s;
    QVERIFY2(page.contains(wornLine), qPrintable(page));
    QCOMPARE(page.contains(u"<p id=\"error\">Комплект не найден</p>"_s), error);
    QVERIFY(page.contains(u"<a id=\"inventory\""_s)); // the main page answers

    // Only the speaker changes.
    const QString nick =
        cookie.isEmpty() ? QString() : gamesim::FormQuery::decode(cookie.sliced(5));
    for (const gamesim::Player &player : m_sim->world().players)
        QCOMPARE(player.wornSet, player.nick == nick ? after : worn);
    // The next main page and the inventory say the same; the error is said once.
    const QString next = get(u"capital"_s, "/main.pl?rnd=2", headers).text();
    QVERIFY(next.contains(wornLine));
    QVERIFY(!next.contains(u"id=\"error\""_s));
    QVERIFY(get(u"capital"_s, "/main.pl?edit=1", headers).text().contains(wornLine));
}

void TestGameSim::testFightForm()
{
    QVERIFY(get(u"capital"_s, "/main.pl?rnd=1")
                .text()
                .contains(u"<a id=\"fight\" href=\"/main.pl?fight=1\">В бой</a>"_s));
    const QString page = get(u"capital"_s, "/main.pl?fight=1").text();
    QVERIFY(page.contains(u"<title>Бой</title>"_s));
    const qsizetype form =
        page.indexOf(u"<form name=\"fight\" action=\"/fight.pl\" method=\"GET\">"_s);
    const qsizetype end = page.indexOf(u"</form>"_s, form);
    QVERIFY2(form >= 0 && end > form, qPrintable(page));
    const QString inside = page.mid(form, end - form);

    static const QRegularExpression input(u"<input type=\"(radio|submit)\" name=\"([^\"]+)\" "
                                          u"value=\"([^\"]+)\"(?: onclick=\"([^\"]*)\")?>"_s);
    QStringList seen;
    for (const QRegularExpressionMatch &match : input.globalMatch(inside)) {
        seen << match.captured(2) + u'=' + match.captured(3);
        // A click is reported to the server and the page stays.
        if (match.captured(1) == u"radio"_s) {
            QCOMPARE(match.captured(4),
                     u"fetch('/fight.pl?click=' + this.name + '&value=' + this.value)"_s);
        }
    }
    QStringList expected;
    for (const QString &group : {u"defend"_s, u"attack0"_s, u"attack1"_s, u"attack2"_s}) {
        for (int value = 1; value <= 5; ++value)
            expected << group + u'=' + QString::number(value);
    }
    expected << u"go=Вперёд"_s;
    QCOMPARE(seen, expected);
    QCOMPARE(inside.count(u"<input"_s), expected.size()); // none the pattern missed
}

void TestGameSim::testFightRecords()
{
    const QList<QByteArray> clicks = {"defend&value=3", "attack0&value=1", "attack2&value=5",
                                      "attack0&value=4"};
    for (const QByteArray &click : clicks) {
        const Reply reply = get(u"capital"_s, "/fight.pl?click=" + click);
        QCOMPARE(reply.status, 204);
        QVERIFY(reply.body.isEmpty());
    }
    const QByteArray move = "defend=3&attack0=4&attack1=2&attack2=5&go=%C2%EF%E5%F0%B8%E4";
    const Reply made = get(u"capital"_s, "/fight.pl?" + move);
    QCOMPARE(made.status, 200);
    QVERIFY(made.text().contains(u"<title>Ход сделан</title>"_s));
    get(u"capital"_s, "/magic.pl?use=heal&n=1&param=Bob");
    get(u"capital"_s, "/main.pl?attack=Bob");

    QStringList seen;
    for (const gamesim::FightClick &click : m_sim->fightClicks())
        seen << click.name + u'=' + click.value;
    QCOMPARE(seen, QStringList({u"defend=3"_s, u"attack0=1"_s, u"attack2=5"_s, u"attack0=4"_s}));
    QCOMPARE(m_sim->fightSubmissions(), QList<QString>{QString::fromLatin1(move)});

    // The records are apart from the request log.
    m_sim->clearRequests();
    QCOMPARE(m_sim->fightClicks().size(), clicks.size());
    QCOMPARE(m_sim->fightSubmissions().size(), 1);
    QCOMPARE(m_sim->magicUses().size(), 1);
    QCOMPARE(m_sim->attacks().size(), 1);
    m_sim->clearRecords();
    QVERIFY(m_sim->fightClicks().isEmpty());
    QVERIFY(m_sim->fightSubmissions().isEmpty());
    QVERIFY(m_sim->magicUses().isEmpty());
    QVERIFY(m_sim->attacks().isEmpty());
}

void TestGameSim::testMainPagesOfferMagic_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::newRow("rnd") << QByteArray("/main.pl?rnd=1");
    QTest::newRow("top") << QByteArray("/main.pl?top=1");
    QTest::newRow("tmp") << QByteArray("/main.pl?tmp=1");
    QTest::newRow("no query") << QByteArray("/main.pl");
}

void TestGameSim::testMainPagesOfferMagic()
{
    QFETCH(QByteArray, target);

    gamesim::World world = m_sim->world();
    world.magic.append(
        {false, u"Щит д'Арк \"1\""_s, u"/magic.pl"_s, u"sh'ield"_s, QString(), u"4"_s});
    world.magic.append({true, u"a\\b</script>"_s, u"/cast.pl"_s, u"bolt"_s, u"it's"_s, u"5"_s});
    m_sim->setWorld(world);

    const QString page = get(u"capital"_s, target).text();
    QVERIFY2(page.contains(u"<a href=\"#\" onclick=\"magicklogin('Лечение','/magic.pl','heal','1');"
                           u"return false\">Лечение</a>"_s),
             qPrintable(page));
    QVERIFY(page.contains(u"<a href=\"#\" onclick=\"UseMagick('Огненный шар','/magic.pl','fire',"
                          u"'x','3');return false\">Огненный шар</a>"_s));
    // Read as text, a quote of the name does not end the string.
    QVERIFY(page.contains(
        u"magicklogin('Щит д\\&#39;Арк &quot;1&quot;','/magic.pl','sh\\&#39;ield','4')"_s));

    const QList<QPair<QString, QString>> links = magicLinks(page);
    QCOMPARE(links.size(), world.magic.size());
    for (qsizetype i = 0; i < links.size(); ++i) {
        const gamesim::MagicCall &magic = world.magic[i];
        QCOMPARE(links[i].second, magic.name);
        QCOMPARE(links[i].first.section(u'(', 0, 0),
                 magic.useKind ? u"UseMagick"_s : u"magicklogin"_s);
        QStringList expected = {magic.name, magic.page, magic.useValue};
        if (magic.useKind)
            expected << magic.extra;
        expected << magic.nValue;
        QString rest;
        QCOMPARE(callArguments(links[i].first, rest), expected);
        QCOMPARE(rest, u";return false"_s);
    }

    // The script the links call comes from a file of its own, so that the page's text holds
    // the calls only; it asks for a nick and goes to the magic's page.
    QVERIFY(page.contains(u"<script src=\"/js/magic.js\"></script>"_s));
    QVERIFY(!page.contains(u"function"_s));
    const QString script = get(u"capital"_s, "/js/magic.js").text();
    QVERIFY(script.contains(u"function magicklogin(name, page, use, n) {"_s));
    QVERIFY(script.contains(u"function UseMagick(name, page, use, extra, n) {"_s));
    QCOMPARE(script.count(u"var nick = prompt('На кого: ' + name); if (nick) location = page + "
                          u"'?use=' + use + '&n=' + n + '&param=' + encodeURIComponent(nick);"_s),
             2);
    // And the other links of every main page.
    QVERIFY(page.contains(u"<a id=\"top\" href=\"/main.pl?top=1\">Обновить</a>"_s));
    QVERIFY(page.contains(u"<a id=\"fight\" href=\"/main.pl?fight=1\">В бой</a>"_s));
    QVERIFY(page.contains(u"<a id=\"inventory\" href=\"/main.pl?edit=1\">Инвентарь</a>"_s));
    QVERIFY(page.contains(u"<p id=\"worn\">"_s));
}

void TestGameSim::testMagicUse_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("cookie"); // empty: a guest
    QTest::addColumn<QString>("speaker");
    QTest::addColumn<QString>("use");
    QTest::addColumn<QString>("n");
    QTest::addColumn<QString>("param");
    QTest::addColumn<QString>("said");

    QTest::newRow("windows-1251 nick") << QByteArray("/magic.pl?use=heal&n=1&param=%C2%EE%E8%ED")
                                       << QByteArray("nick=Ann") << u"Ann"_s << u"heal"_s << u"1"_s
                                       << u"Воин"_s << u"Заклинание «Лечение» применено к Воин"_s;
    // The page's own script escapes with encodeURIComponent.
    QTest::newRow("UTF-8 nick") << QByteArray(
                                       "/magic.pl?use=fire&n=3&param=%D0%92%D0%BE%D0%B8%D0%BD")
                                << QByteArray("nick=Ann") << u"Ann"_s << u"fire"_s << u"3"_s
                                << u"Воин"_s << u"Заклинание «Огненный шар» применено к Воин"_s;
    QTest::newRow("escaped & + and a blank")
        << QByteArray("/magic.pl?use=heal&n=1&param=a%26b%2Bc+d") << QByteArray("nick=Ann")
        << u"Ann"_s << u"heal"_s << u"1"_s << u"a&b+c d"_s
        << u"Заклинание «Лечение» применено к a&amp;b+c d"_s;
    QTest::newRow("markup in the nick")
        << QByteArray("/magic.pl?use=heal&n=1&param=%3Cb%3E") << QByteArray("nick=Ann") << u"Ann"_s
        << u"heal"_s << u"1"_s << u"<b>"_s << u"Заклинание «Лечение» применено к &lt;b&gt;"_s;
    QTest::newRow("unknown use value names itself")
        << QByteArray("/magic.pl?use=zap&n=9&param=Bob") << QByteArray("nick=Ann") << u"Ann"_s
        << u"zap"_s << u"9"_s << u"Bob"_s << u"Заклинание «zap» применено к Bob"_s;
    QTest::newRow("guest, on a page of the world's magic")
        << QByteArray("/cast.pl?use=bolt&n=5&param=Bob") << QByteArray() << u"Гость"_s << u"bolt"_s
        << u"5"_s << u"Bob"_s << u"Заклинание «Молния» применено к Bob"_s;
}

void TestGameSim::testMagicUse()
{
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, cookie);
    QFETCH(QString, speaker);
    QFETCH(QString, use);
    QFETCH(QString, n);
    QFETCH(QString, param);
    QFETCH(QString, said);

    gamesim::World world = m_sim->world();
    world.magic.append({false, u"Молния"_s, u"cast.pl"_s, u"bolt"_s, QString(), u"5"_s});
    m_sim->setWorld(world);
    httplib::Headers headers;
    if (!cookie.isEmpty())
        headers.emplace("Cookie", cookie.toStdString());

    const Reply reply = get(u"capital"_s, target, headers);
    QCOMPARE(reply.status, 200);
    QVERIFY2(reply.text().contains(said), qPrintable(reply.text()));
    const QList<gamesim::MagicUse> uses = m_sim->magicUses();
    QCOMPARE(uses.size(), 1);
    QCOMPARE(uses[0].speaker, speaker);
    QCOMPARE(uses[0].useValue, use);
    QCOMPARE(uses[0].nValue, n);
    QCOMPARE(uses[0].param, param);
}

void TestGameSim::testScenarioSetsAndMagic_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("error");     // empty: accepted
    QTest::addColumn<QStringList>("sets");  // "name|code", when accepted
    QTest::addColumn<QStringList>("magic"); // "kind|name|page|use|extra|n", when accepted
    QTest::addColumn<QString>("worn");      // the first player's, when accepted

    QTest::newRow("sets, magic, a worn set")
        << QByteArray(R"({"sets": [{"name": "A & B", "code": "c1"},
                                   {"name": "Длинный", "code": "0123456789abcdef"}],
                          "magic": [{"kind": "use", "name": "Огонь", "page": "/magic.pl",
                                     "use": "fire", "extra": "x", "n": "3"},
                                    {"kind": "login", "name": "Лечение", "page": "/magic.pl",
                                     "use": "heal"}],
                          "players": [{"nick": "a", "wornSet": "c1"}, {"nick": "b"}]})")
        << QString() << QStringList{u"A & B|c1"_s, u"Длинный|0123456789abcdef"_s}
        << QStringList{u"use|Огонь|/magic.pl|fire|x|3"_s, u"login|Лечение|/magic.pl|heal||"_s}
        << u"c1"_s;
    QTest::newRow("defaults") << QByteArray("{}") << QString()
                              << QStringList{u"Боевой|a1b2c3d4e5"_s, u"Мирный|f6g7h8i9j0"_s,
                                             u"Охота & рыбалка|k1l2m3n4o5"_s}
                              << QStringList{u"login|Лечение|/magic.pl|heal||1"_s,
                                             u"login|Невидимость|/magic.pl|invis||2"_s,
                                             u"use|Огненный шар|/magic.pl|fire|x|3"_s}
                              << QString();
    QTest::newRow("empty lists") << QByteArray(R"({"sets": [], "magic": []})") << QString()
                                 << QStringList() << QStringList() << QString();

    const auto fault = [](const char *name, const char *json, const QString &error) {
        QTest::newRow(name) << QByteArray(json) << error << QStringList() << QStringList()
                            << QString();
    };
    fault("sets not a list", R"({"sets": {}})", u"\"sets\" must be a list"_s);
    fault("set not an object", R"({"sets": ["a"]})", u"sets[0]: must be an object"_s);
    fault("set without code", R"({"sets": [{"name": "a", "code": "c"}, {"name": "b"}]})",
          u"sets[1]: \"code\" is missing or empty"_s);
    fault("set name empty", R"({"sets": [{"name": "", "code": "c"}]})",
          u"sets[0]: \"name\" is missing or empty"_s);
    fault("set code not a string", R"({"sets": [{"name": "a", "code": 5}]})",
          u"sets[0]: \"code\" must be a string"_s);
    fault("magic not a list", R"({"magic": "x"})", u"\"magic\" must be a list"_s);
    fault("magic of an unknown kind",
          R"({"magic": [{"kind": "cast", "name": "a", "page": "/p", "use": "u"}]})",
          u"magic[0]: \"kind\" must be \"login\" or \"use\""_s);
    fault("magic without page",
          R"({"magic": [{"kind": "use", "name": "a", "page": "/p", "use": "u"},
                        {"kind": "login", "name": "b", "use": "u"}]})",
          u"magic[1]: \"page\" is missing or empty"_s);
    fault("magic n not a string",
          R"({"magic": [{"kind": "use", "name": "a", "page": "/p", "use": "u", "n": 3}]})",
          u"magic[0]: \"n\" must be a string"_s);
    fault("worn set not a string", R"({"players": [{"nick": "a", "wornSet": 1}]})",
          u"players[0]: \"wornSet\" must be a string"_s);
    fault("worn set of no set", R"({"players": [{"nick": "a"}, {"nick": "b", "wornSet": "zz"}]})",
          u"players[1]: \"wornSet\" \"zz\" is the code of no set"_s);
    fault("worn set of a set the scenario replaced",
          R"({"sets": [{"name": "A", "code": "c1"}],
              "players": [{"nick": "a", "wornSet": "a1b2c3d4e5"}]})",
          u"players[0]: \"wornSet\" \"a1b2c3d4e5\" is the code of no set"_s);
}

void TestGameSim::testScenarioSetsAndMagic()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, error);
    QFETCH(QStringList, sets);
    QFETCH(QStringList, magic);
    QFETCH(QString, worn);

    const gamesim::World before = gamesim::World::defaults();
    gamesim::World world = before;
    QString message;
    const bool applied = gamesim::ScenarioFile::apply(json, world, message);
    QVERIFY2(applied == error.isEmpty(), qPrintable(message));
    if (!applied) {
        QVERIFY2(message.contains(error), qPrintable(message));
        QCOMPARE(world.sets.size(), before.sets.size()); // left as it was
        QCOMPARE(world.magic.size(), before.magic.size());
        return;
    }
    QStringList seenSets;
    for (const gamesim::EquipmentSet &set : world.sets)
        seenSets << set.name + u'|' + set.code;
    QCOMPARE(seenSets, sets);
    QStringList seenMagic;
    for (const gamesim::MagicCall &call : world.magic) {
        seenMagic << QStringList{call.useKind ? u"use"_s : u"login"_s,
                                 call.name,
                                 call.page,
                                 call.useValue,
                                 call.extra,
                                 call.nValue}
                         .join(u'|');
    }
    QCOMPARE(seenMagic, magic);
    QCOMPARE(world.players[0].wornSet, worn);
}

void TestGameSim::testAttack_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("cookie"); // empty: a guest
    QTest::addColumn<QString>("speaker");
    QTest::addColumn<QString>("nick"); // as recorded
    QTest::addColumn<QString>("said"); // the paragraph's text

    QTest::newRow("plain nick") << QByteArray("/main.pl?attack=Bob") << QByteArray("nick=Ann")
                                << u"Ann"_s << u"Bob"_s << u"Вы напали на Bob"_s;
    QTest::newRow("nick in other case, named as the world has it")
        << QByteArray("/main.pl?attack=bOB") << QByteArray("nick=Ann") << u"Ann"_s << u"bOB"_s
        << u"Вы напали на Bob"_s;
    QTest::newRow("windows-1251 nick, from a windows-1251 speaker")
        << QByteArray("/main.pl?attack=%C2%EE%E8%ED") << QByteArray("nick=%D2%E5%ED%FC")
        << u"Тень"_s << u"Воин"_s << u"Вы напали на Воин"_s;
    QTest::newRow("UTF-8 nick") << QByteArray("/main.pl?attack=%D0%92%D0%BE%D0%B8%D0%BD")
                                << QByteArray("nick=Ann") << u"Ann"_s << u"Воин"_s
                                << u"Вы напали на Воин"_s;
    QTest::newRow("unknown nick, a blank and markup")
        << QByteArray("/main.pl?attack=No+one%3Cb%3E") << QByteArray("nick=Ann") << u"Ann"_s
        << u"No one<b>"_s << u"Персонаж не найден"_s;
    QTest::newRow("empty nick") << QByteArray("/main.pl?attack=") << QByteArray("nick=Ann")
                                << u"Ann"_s << QString() << u"Персонаж не найден"_s;
    QTest::newRow("guest") << QByteArray("/main.pl?attack=Grey&x=1") << QByteArray() << u"Гость"_s
                           << u"Grey"_s << u"Вы напали на Grey"_s;
}

void TestGameSim::testAttack()
{
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, cookie);
    QFETCH(QString, speaker);
    QFETCH(QString, nick);
    QFETCH(QString, said);

    httplib::Headers headers;
    if (!cookie.isEmpty())
        headers.emplace("Cookie", cookie.toStdString());
    const Reply reply = get(u"capital"_s, target, headers);
    QCOMPARE(reply.status, 200);
    const QString page = reply.text();
    // The answer is the main page, the attack said at its top.
    QVERIFY2(page.contains(u"<body>\n<p id=\"attack\">"_s + said + u"</p>\n<h2>"_s),
             qPrintable(page));
    QCOMPARE(page.count(u"id=\"attack\""_s), 1);
    QVERIFY(page.contains(u"<a id=\"top\" href=\"/main.pl?top=1\">Обновить</a>"_s));
    QVERIFY(page.contains(u"onclick=\"window.open('/inf.pl?login="_s +
                          QString::fromLatin1(gamesim::FormQuery::encode(speaker)) + u"')\""_s));

    const QList<gamesim::Attack> attacks = m_sim->attacks();
    QCOMPARE(attacks.size(), 1);
    QCOMPARE(attacks[0].speaker, speaker);
    QCOMPARE(attacks[0].target, nick);
    QVERIFY(m_sim->magicUses().isEmpty());
}

void TestGameSim::testInformationPage_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QString>("clan"); // given to the player asked for
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("city"); // as the client reads it; empty: none

    QTest::newRow("no clan, by nick")
        << QByteArray("/inf.pl?login=Bob") << QString() << u"Информация о Bob"_s << u"sandcity"_s;
    QTest::newRow("Eldvar, by number")
        << QByteArray("/inf.pl?10000002") << u"Eldvar"_s
        << u"Клан Eldvar: Информация о персонаже Bob"_s << u"sandcity"_s;
    QTest::newRow("Eldvar, cyrillic nick on the capital")
        << QByteArray("/inf.pl?login=%C2%EE%E8%ED") << u"Eldvar"_s
        << u"Клан Eldvar: Информация о персонаже Воин"_s << QString();
    QTest::newRow("another clan keeps the plain title")
        << QByteArray("/inf.pl?login=Grey") << u"Вольные"_s << u"Информация о Grey"_s
        << u"mooncity"_s;
    // The clan's cell comes before the city's: the city still wins.
    QTest::newRow("a clan ending in city") << QByteArray("/inf.pl?login=Chaos") << u"Velocity"_s
                                           << u"Информация о Chaos"_s << u"frostcity"_s;
    QTest::newRow("capital") << QByteArray("/inf.pl?login=Ann") << QString()
                             << u"Информация о Ann"_s << QString();
}

void TestGameSim::testInformationPage()
{
    QFETCH(QByteArray, target);
    QFETCH(QString, clan);
    QFETCH(QString, title);
    QFETCH(QString, city);

    gamesim::World world = m_sim->world();
    for (gamesim::Player &player : world.players)
        player.clan = clan;
    m_sim->setWorld(world);

    const Reply reply = get(u"capital"_s, target);
    QCOMPARE(reply.status, 200);
    const QString page = reply.text();
    QVERIFY2(page.contains(u"<title>"_s + title + u"</title>"_s), qPrintable(page));
    QCOMPARE(walkedCity(page), city);
    QCOMPARE(page.contains(u"<td>Клан</td><td>"_s + clan + u"</td>"_s), !clan.isEmpty());
}

void TestGameSim::testInformationOpensAnalysisInANewWindow_data()
{
    QTest::addColumn<QString>("nick");
    QTest::addColumn<QByteArray>("query"); // of the link, as the page escapes it
    QTest::addColumn<QString>("title");    // of the page the link opens

    QTest::newRow("plain") << u"Bob"_s << QByteArray("nick=Bob&amp;max_logs=7")
                           << u"Bob - анализ боев"_s;
    QTest::newRow("cyrillic") << u"Воин"_s << QByteArray("nick=%C2%EE%E8%ED&amp;max_logs=7")
                              << u"Воин - анализ боев"_s;
    QTest::newRow("& and a blank") << u"a&b c"_s << QByteArray("nick=a%26b%20c&amp;max_logs=7")
                                   << u"a&amp;b c - анализ боев"_s;
}

void TestGameSim::testInformationOpensAnalysisInANewWindow()
{
    QFETCH(QString, nick);
    QFETCH(QByteArray, query);
    QFETCH(QString, title);

    gamesim::World world = m_sim->world();
    world.players[1].nick = nick;
    m_sim->setWorld(world);

    const QString page =
        get(u"sandcity"_s, "/inf.pl?login=" + gamesim::FormQuery::encode(nick)).text();
    static const QRegularExpression link(
        u"<a id=\"analysis\" target=\"_blank\" href=\"([^\"]*)\">Анализ боев</a>"_s);
    const QRegularExpressionMatch match = link.match(page);
    QVERIFY2(match.hasMatch(), qPrintable(page));
    const QString prefix = m_sim->siteUrl(u"analysis"_s) + u"/statdesk/analyze.php?"_s;
    QCOMPARE(match.captured(1), prefix + QString::fromLatin1(query));

    // The link leads to the analysis site's page of that nick.
    const QByteArray opened = unescapeHtml(match.captured(1)).mid(prefix.size()).toLatin1();
    const Reply analysis = get(u"analysis"_s, "/statdesk/analyze.php?" + opened);
    QCOMPARE(analysis.status, 200);
    QVERIFY2(analysis.text().contains(u"<title>"_s + title + u"</title>"_s),
             qPrintable(analysis.text()));
}

void TestGameSim::testFinishedFightsOnEveryCity_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QByteArray>("filter");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("nick");

    QTest::newRow("first city") << u"capital"_s << QByteArray("Bob") << 200 << u"Bob"_s;
    QTest::newRow("second city") << u"sandcity"_s << QByteArray("Bob") << 200 << u"Bob"_s;
    QTest::newRow("last city, cyrillic nick")
        << u"ashcity"_s << QByteArray("%C2%EE%E8%ED") << 200 << u"Воин"_s;
    QTest::newRow("a city the world lacks") << u"nocity"_s << QByteArray("Bob") << 404 << QString();
}

void TestGameSim::testFinishedFightsOnEveryCity()
{
    QFETCH(QString, label);
    QFETCH(QByteArray, filter);
    QFETCH(int, status);
    QFETCH(QString, nick);

    const Reply reply = get(label, "/zayavka.pl?logs=1&filter=" + filter);
    QCOMPARE(reply.status, status);
    if (status != 200)
        return;
    const QString page = reply.text();
    QVERIFY2(page.contains(u"<p id=\"city\">Город: "_s + label + u"</p>"_s), qPrintable(page));
    QVERIFY(page.contains(u"Завершенные бои: "_s + nick));
    QCOMPARE(page.count(u"id=\"city\""_s), 1);
}

void TestGameSim::testDemoWorldShowsAClanAndACity()
{
    const QString path = QFINDTESTDATA("../../tools/demo/world.json");
    QVERIFY(!path.isEmpty());
    gamesim::World world = gamesim::World::defaults();
    QString error;
    QVERIFY2(gamesim::ScenarioFile::load(path, world, error), qPrintable(error));
    m_sim->setWorld(world);

    // The extra windows of the demo show both titles and a city read off the page.
    QStringList titles;
    QStringList cities;
    for (const gamesim::Player &player : world.players) {
        const QString page =
            get(u"capital"_s, "/inf.pl?login=" + gamesim::FormQuery::encode(player.nick)).text();
        if (page.contains(u"<title>Клан Eldvar: Информация о персонаже "_s + player.nick))
            titles << player.nick;
        if (!walkedCity(page).isEmpty()) {
            QCOMPARE(walkedCity(page), player.city);
            cities << player.city;
        }
    }
    QVERIFY(!titles.isEmpty());
    QVERIFY(titles.size() < world.players.size());
    QVERIFY(!cities.isEmpty());
}

QList<qint64> TestGameSim::sayVisibilityLines()
{
    // 0 public; 1 to Ann; 2 between others; 3 from Ann; 4 to Ann and Bob in other case;
    // 5 Ann's own public line, sent through the chat; 6 public and hostile; 7 to Воин in capitals.
    const QList<QPair<QString, QString>> said = {
        {u"Bob"_s, u"всем привет"_s},
        {u"Bob"_s, u"private [Ann] тебе, Ann"_s},
        {u"Bob"_s, u"private [Grey] не для Ann"_s},
        {u"Ann"_s, u"private [Bob] ответ"_s},
        {u"Grey"_s, u"private [bob] private [aNN] обоим"_s},
        {u"Ann"_s, QString()},
        {u"Bob"_s, u"it's \"q\" a\\b </script> ☃ \0 end"_s},
        {u"Grey"_s, u"private [ВОИН] тихо"_s},
    };
    QList<qint64> ids;
    for (const auto &[nick, text] : said) {
        if (text.isEmpty())
            get(u"capital"_s, kChatSend + "%FF+%F2%F3%F2", {{"Cookie", "nick=Ann"}}); // "я тут"
        else
            m_sim->say(nick, text);
        ids << frameNewestId(get(u"capital"_s, "/ch.pl?msgs").text());
    }
    return ids;
}

void TestGameSim::testChatShowsWhatThePlayerMaySee_data()
{
    QTest::addColumn<QByteArray>("cookie");
    QTest::addColumn<QList<int>>("seen"); // the lines of sayVisibilityLines() the frame shows
    QTest::addColumn<QList<int>>("news"); // what the news after none of them brings

    QTest::newRow("Ann") << QByteArray("nick=Ann") << QList<int>{0, 1, 3, 4, 5, 6}
                         << QList<int>{0, 1, 4, 6};
    QTest::newRow("Ann in other case")
        << QByteArray("nick=aNN") << QList<int>{0, 1, 3, 4, 5, 6} << QList<int>{0, 1, 4, 6};
    QTest::newRow("Bob: his own, to him, and Ann's to him")
        << QByteArray("nick=Bob") << QList<int>{0, 1, 2, 3, 4, 5, 6} << QList<int>{3, 4, 5};
    QTest::newRow("Grey") << QByteArray("nick=Grey") << QList<int>{0, 2, 4, 5, 6, 7}
                          << QList<int>{0, 2, 5, 6};
    QTest::newRow("Cyrillic nick in other case")
        << QByteArray("nick=" + gamesim::FormQuery::encode(u"воин"_s)) << QList<int>{0, 5, 6, 7}
        << QList<int>{0, 5, 6, 7};
    QTest::newRow("a player nobody wrote to")
        << QByteArray("nick=Tarman") << QList<int>{0, 5, 6} << QList<int>{0, 5, 6};
    QTest::newRow("guest") << QByteArray() << QList<int>{0, 5, 6} << QList<int>{0, 5, 6};
}

void TestGameSim::testChatShowsWhatThePlayerMaySee()
{
    QFETCH(QByteArray, cookie);
    QFETCH(QList<int>, seen);
    QFETCH(QList<int>, news);

    const QList<qint64> ids = sayVisibilityLines();
    const QStringList all = m_sim->chatMessages();
    QCOMPARE(all.size(), 8); // every line is in the world's own record
    QCOMPARE(m_sim->chatLines()[4].recipients, QStringList({u"bob"_s, u"aNN"_s}));

    const QString frame = get(u"capital"_s, "/ch.pl?msgs", cookieOf(cookie)).text();
    QStringList expected;
    for (const int line : seen)
        expected << all[line];
    QCOMPARE(frameLines(frame), expected);
    QCOMPARE(frameNewestId(frame), ids.last()); // the newest of the chat, seen or not

    const Reply reply = get(
        u"capital"_s, "/ch.pl?news&after=" + QByteArray::number(ids.first() - 1), cookieOf(cookie));
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.header("Content-Type"), QByteArray("application/json; charset=utf-8"));
    const News answer = readNews(reply.body);
    QStringList expectedNews;
    QList<qint64> expectedIds;
    for (const int line : news) {
        expectedNews << all[line];
        expectedIds << ids[line];
    }
    QCOMPARE(answer.lines, expectedNews);
    QCOMPARE(answer.ids, expectedIds);
    QCOMPARE(answer.newest, ids.last());
}

void TestGameSim::testChatNewsAfterAnId_data()
{
    QTest::addColumn<QByteArray>("after"); // what follows "/ch.pl?news"; "#N": line N's id
    QTest::addColumn<int>("status");
    QTest::addColumn<QList<int>>("news"); // Ann's, of the lines of sayVisibilityLines()

    QTest::newRow("after nothing") << QByteArray("&after=0") << 200 << QList<int>{0, 1, 4, 6};
    QTest::newRow("after a line of her own") << QByteArray("&after=#3") << 200 << QList<int>{4, 6};
    QTest::newRow("after a line she does not see")
        << QByteArray("&after=#2") << 200 << QList<int>{4, 6};
    QTest::newRow("after the last she sees") << QByteArray("&after=#6") << 200 << QList<int>{};
    QTest::newRow("after the newest") << QByteArray("&after=#7") << 200 << QList<int>{};
    QTest::newRow("after an id still to come")
        << QByteArray("&after=99999999999") << 200 << QList<int>{};
    QTest::newRow("no after") << QByteArray() << 400 << QList<int>{};
    QTest::newRow("empty after") << QByteArray("&after=") << 400 << QList<int>{};
    QTest::newRow("negative") << QByteArray("&after=-1") << 400 << QList<int>{};
    QTest::newRow("not a number") << QByteArray("&after=1e3") << 400 << QList<int>{};
    QTest::newRow("too large for any id")
        << QByteArray("&after=99999999999999999999999") << 400 << QList<int>{};
}

void TestGameSim::testChatNewsAfterAnId()
{
    QFETCH(QByteArray, after);
    QFETCH(int, status);
    QFETCH(QList<int>, news);

    const QList<qint64> ids = sayVisibilityLines();
    if (after.startsWith("&after=#"))
        after = "&after=" + QByteArray::number(ids[after.sliced(8).toInt()]);
    const Reply reply = get(u"capital"_s, "/ch.pl?news" + after, {{"Cookie", "nick=Ann"}});
    QCOMPARE(reply.status, status);
    QCOMPARE(reply.header("Content-Type"), QByteArray("application/json; charset=utf-8"));
    if (status != 200)
        return;
    // In order, each once, with the HTML the game's reply would give it, the hostile line too.
    const News answer = readNews(reply.body);
    QStringList expected;
    for (const int line : news)
        expected << m_sim->chatMessages()[line];
    QCOMPARE(answer.lines, expected);
    QCOMPARE(answer.newest, ids.last());
    for (qsizetype i = 0; i < answer.ids.size(); ++i)
        QCOMPARE(answer.ids[i], ids[news[i]]);
}

void TestGameSim::testChatFramePolls_data()
{
    QTest::addColumn<QByteArray>("scenario"); // applied to the test world
    QTest::addColumn<int>("interval");        // 0: the frame asks for no news

    QTest::newRow("default: no polling") << QByteArray("{}") << 0;
    QTest::newRow("every second") << QByteArray(R"({"chatPollMilliseconds": 1000})") << 1000;
    QTest::newRow("a quarter of a second") << QByteArray(R"({"chatPollMilliseconds": 250})") << 250;
    QTest::newRow("switched off") << QByteArray(R"({"chatPollMilliseconds": 0})") << 0;
}

void TestGameSim::testChatFramePolls()
{
    QFETCH(QByteArray, scenario);
    QFETCH(int, interval);

    gamesim::World world = testWorld();
    QString error;
    QVERIFY2(gamesim::ScenarioFile::apply(scenario, world, error), qPrintable(error));
    QCOMPARE(world.chatPollMilliseconds, interval);
    m_sim->setWorld(world);
    m_sim->say(u"Bob"_s, u"раз"_s);

    const QString frame = get(u"capital"_s, "/ch.pl?msgs", {{"Cookie", "nick=Ann"}}).text();
    const qint64 newest = frameNewestId(frame);
    QCOMPARE(newest, readNews(get(u"capital"_s, "/ch.pl?news&after=0").body).newest);
    QCOMPARE(frame.contains(u"setInterval("_s), interval > 0);
    QCOMPARE(frame.contains(u"/ch.pl?news"_s), interval > 0);
    if (interval == 0)
        return;
    QVERIFY2(frame.contains(u"}, %1);"_s.arg(interval)), qPrintable(frame));
    QVERIFY(frame.contains(u"fetch('/ch.pl?news&after=' + newestLineId"_s));
    // Each line of the answer goes to am(), and the frame moves on past it.
    QVERIFY(frame.contains(u"am(line.html); newestLineId = line.id;"_s));
    QVERIFY(frame.contains(u"newestLineId = news.newest;"_s));
}

// The chat read by a frame that keeps asking for news while another thread talks: every line
// arrives once, in order, and the world stays whole.
void TestGameSim::testSayWhileRequestsRun()
{
    // The talker goes on until the frame has done its rounds, so that the two overlap.
    std::atomic<bool> done{false};
    int said = 0;
    std::thread talker([this, &done, &said] {
        for (; !done || said == 0; ++said) {
            m_sim->say(u"Bob"_s, u"строка %1"_s.arg(said));
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    const QString frame = get(u"capital"_s, "/ch.pl?msgs", {{"Cookie", "nick=Ann"}}).text();
    QStringList received = frameLines(frame);
    qint64 after = frameNewestId(frame);
    int sent = 0;
    const auto poll = [&] {
        const News news =
            readNews(get(u"capital"_s, "/ch.pl?news&after=" + QByteArray::number(after),
                         {{"Cookie", "nick=Ann"}})
                         .body);
        received << news.lines;
        after = news.newest;
    };
    for (int round = 0; round < 40; ++round) {
        poll();
        get(u"capital"_s, kChatSend + "ann+" + QByteArray::number(round), {{"Cookie", "nick=Ann"}});
        ++sent;
    }
    done = true;
    talker.join();
    poll();

    QStringList expected;
    for (int i = 0; i < said; ++i)
        expected << u"Bob: строка %1"_s.arg(i);
    QCOMPARE(received, expected); // each once, in order; Ann's own lines are not news
    QCOMPARE(m_sim->chatLines().size(), said + sent);
    QStringList bobs = m_sim->chatMessages();
    bobs.removeIf([](const QString &line) { return !line.startsWith(u"Bob: "_s); });
    QCOMPARE(bobs, expected);
}

void TestGameSim::testDemoChatter()
{
    // The demo world polls every second and talks; its talkers are its own players, and every
    // third line is private to Ann.
    const QString path = QFINDTESTDATA("../../tools/demo/world.json");
    QVERIFY(!path.isEmpty());
    gamesim::World world = gamesim::World::defaults();
    QString error;
    QVERIFY2(gamesim::ScenarioFile::load(path, world, error), qPrintable(error));
    QCOMPARE(world.chatPollMilliseconds, 1000);
    QVERIFY(world.demoChatter);
    QCOMPARE(gamesim::World::defaults().chatPollMilliseconds, 0);
    QVERIFY(!gamesim::World::defaults().demoChatter);

    const QList<gamesim::HistoryLine> script = gamesim::DemoChatter::script();
    QVERIFY(script.size() >= 6);
    QCOMPARE(script.size() % 3, 0); // every third stays private when the list starts again
    for (qsizetype i = 0; i < script.size(); ++i) {
        QVERIFY2(world.playerIndex(script[i].speaker) >= 0, qPrintable(script[i].speaker));
        const gamesim::ChatLine line = gamesim::ChatLog::parse(script[i].speaker, script[i].text);
        QCOMPARE(line.recipients, i % 3 == 2 ? QStringList{u"Ann"_s} : QStringList());
    }

    // Said into the world in order, round and round, until it stops.
    const qsizetype wanted = script.size() + 2;
    {
        gamesim::DemoChatter chatter(*m_sim,
                                     {std::chrono::milliseconds(0), std::chrono::milliseconds(1)});
        chatter.start();
        chatter.start(); // a second start leaves the one talk
        QTRY_VERIFY_WITH_TIMEOUT(m_sim->chatLines().size() >= wanted, 20000);
        chatter.stop();
    }
    const QList<gamesim::ChatLine> lines = m_sim->chatLines();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QCOMPARE(lines[i].speaker, script[i % script.size()].speaker);
        QCOMPARE(lines[i].text, script[i % script.size()].text);
    }
    // The private ones reach Ann's frame and no one else's.
    const QStringList ann =
        frameLines(get(u"capital"_s, "/ch.pl?msgs", {{"Cookie", "nick=Ann"}}).text());
    const QStringList grey =
        frameLines(get(u"capital"_s, "/ch.pl?msgs", {{"Cookie", "nick=Grey"}}).text());
    QCOMPARE(ann.size(), lines.size());
    QVERIFY(grey.size() < lines.size());
    QVERIFY(!grey.join(u'\n').contains(u"private [Ann]"_s));
}

// Any slice of a file is the same slice of the whole, and no two places or names repeat.
void TestGameSim::testDownloadBytes()
{
    using gamesim::DownloadFile;
    const QByteArray whole = DownloadFile::bytes(u"a.bin"_s, 0, 4096);
    QCOMPARE(whole.size(), 4096);
    QCOMPARE(DownloadFile::bytes(u"a.bin"_s, 0, 4096), whole);
    for (const qint64 from : {qint64(1), qint64(7), qint64(8), qint64(1000), qint64(4095)})
        QCOMPARE(DownloadFile::bytes(u"a.bin"_s, from, 4096 - from), whole.sliced(from));
    QVERIFY(DownloadFile::bytes(u"a.bin"_s, 0, 0).isEmpty());
    QVERIFY(whole.first(64) != whole.sliced(64, 64));
    QVERIFY(DownloadFile::bytes(u"b.bin"_s, 0, 64) != whole.first(64));
    QVERIFY(DownloadFile::bytes(u"отчёт.txt"_s, 0, 64) !=
            DownloadFile::bytes(u"отчет.txt"_s, 0, 64));
    // Far into a large file too, where an offset that overflowed would repeat the start.
    const qint64 far = DownloadFile::kMaxSize - 16;
    QVERIFY(DownloadFile::bytes(u"a.bin"_s, far, 16) != whole.first(16));
    QCOMPARE(DownloadFile::bytes(u"a.bin"_s, far - 3, 19).sliced(3),
             DownloadFile::bytes(u"a.bin"_s, far, 16));
}

void TestGameSim::testDownload_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("headers"); // more request header lines
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("disposition");
    QTest::addColumn<QString>("name");     // of the bytes expected
    QTest::addColumn<qint64>("announced"); // Content-Length
    QTest::addColumn<qint64>("from");
    QTest::addColumn<qint64>("length"); // of the body that arrives

    QTest::newRow("default size") << QByteArray("/files/report.bin") << QByteArray() << 200
                                  << QByteArray("attachment; filename=\"report.bin\"")
                                  << u"report.bin"_s << qint64(1048576) << qint64(0)
                                  << qint64(1048576);
    QTest::newRow("Cyrillic name with a blank")
        << QByteArray("/files/%D0%BE%D1%82%D1%87%D1%91%D1%82%202026.txt?size=5000") << QByteArray()
        << 200
        << QByteArray("attachment; filename=\"_____ 2026.txt\"; "
                      "filename*=UTF-8''%D0%BE%D1%82%D1%87%D1%91%D1%82%202026.txt")
        << u"отчёт 2026.txt"_s << qint64(5000) << qint64(0) << qint64(5000);
    QTest::newRow("quote and backslash")
        << QByteArray("/files/a%22b%5Cc.bin?size=10") << QByteArray() << 200
        << QByteArray("attachment; filename=\"a_b_c.bin\"; filename*=UTF-8''a%22b%5Cc.bin")
        << u"a\"b\\c.bin"_s << qint64(10) << qint64(0) << qint64(10);
    QTest::newRow("one letter beyond U+FFFF is one fallback")
        << QByteArray("/files/%F0%9F%98%80.bin?size=3") << QByteArray() << 200
        << QByteArray("attachment; filename=\"_.bin\"; filename*=UTF-8''%F0%9F%98%80.bin")
        << u"😀.bin"_s << qint64(3) << qint64(0) << qint64(3);
    QTest::newRow("empty") << QByteArray("/files/empty.bin?size=0") << QByteArray() << 200
                           << QByteArray("attachment; filename=\"empty.bin\"") << u"empty.bin"_s
                           << qint64(0) << qint64(0) << qint64(0);
    QTest::newRow("cut in the middle")
        << QByteArray("/files/cut.bin?size=100000&failAt=40000") << QByteArray() << 200
        << QByteArray("attachment; filename=\"cut.bin\"") << u"cut.bin"_s << qint64(100000)
        << qint64(0) << qint64(40000);
    QTest::newRow("cut before the first byte")
        << QByteArray("/files/cut.bin?size=100&failAt=0") << QByteArray() << 200
        << QByteArray("attachment; filename=\"cut.bin\"") << u"cut.bin"_s << qint64(100)
        << qint64(0) << qint64(0);
    QTest::newRow("cut past the end")
        << QByteArray("/files/cut.bin?size=3000&failAt=5000") << QByteArray() << 200
        << QByteArray("attachment; filename=\"cut.bin\"") << u"cut.bin"_s << qint64(3000)
        << qint64(0) << qint64(3000);
    QTest::newRow("paced, whole") << QByteArray("/files/p.bin?rate=1000000&size=70000")
                                  << QByteArray() << 200
                                  << QByteArray("attachment; filename=\"p.bin\"") << u"p.bin"_s
                                  << qint64(70000) << qint64(0) << qint64(70000);
    QTest::newRow("a range, as a resumed download asks")
        << QByteArray("/files/r.bin?size=5000") << QByteArray("Range: bytes=1001-2999\r\n") << 206
        << QByteArray("attachment; filename=\"r.bin\"") << u"r.bin"_s << qint64(1999)
        << qint64(1001) << qint64(1999);
    QTest::newRow("an open range")
        << QByteArray("/files/r.bin?size=5000") << QByteArray("Range: bytes=4000-\r\n") << 206
        << QByteArray("attachment; filename=\"r.bin\"") << u"r.bin"_s << qint64(1000)
        << qint64(4000) << qint64(1000);
    QTest::newRow("the last bytes")
        << QByteArray("/files/r.bin?size=5000") << QByteArray("Range: bytes=-300\r\n") << 206
        << QByteArray("attachment; filename=\"r.bin\"") << u"r.bin"_s << qint64(300) << qint64(4700)
        << qint64(300);
    QTest::newRow("a range past the end")
        << QByteArray("/files/r.bin?size=5000") << QByteArray("Range: bytes=4000-5000\r\n") << 416
        << QByteArray("attachment; filename=\"r.bin\"") << u"r.bin"_s << qint64(0) << qint64(0)
        << qint64(0);
    QTest::newRow("a range of an empty file: the file")
        << QByteArray("/files/e.bin?size=0") << QByteArray("Range: bytes=0-10\r\n") << 200
        << QByteArray("attachment; filename=\"e.bin\"") << u"e.bin"_s << qint64(0) << qint64(0)
        << qint64(0);
    QTest::newRow("a range of a file that breaks off")
        << QByteArray("/files/r.bin?size=5000&failAt=3000")
        << QByteArray("Range: bytes=2000-4999\r\n") << 206
        << QByteArray("attachment; filename=\"r.bin\"") << u"r.bin"_s << qint64(3000)
        << qint64(2000) << qint64(1000);
}

// What reaches the wire: the headers of an attachment, the length of the whole file, and the
// file's own bytes up to where it breaks off.
void TestGameSim::testDownload()
{
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, headers);
    QFETCH(int, status);
    QFETCH(QByteArray, disposition);
    QFETCH(QString, name);
    QFETCH(qint64, announced);
    QFETCH(qint64, from);
    QFETCH(qint64, length);

#ifndef Q_OS_UNIX
    QSKIP("reads the answer from a plain socket");
#endif
    const Reply reply = wireGet(u"support"_s, target, headers);
    QCOMPARE(reply.status, status);
    // A range past the end has no body, so no type either.
    QCOMPARE(reply.header("Content-Type"),
             status == 416 ? QByteArray() : QByteArray("application/octet-stream"));
    if (status == 416)
        QCOMPARE(reply.header("Content-Range"), QByteArray("bytes */5000"));
    QCOMPARE(reply.header("Content-Disposition"), disposition);
    QCOMPARE(reply.header("Accept-Ranges"), QByteArray("bytes"));
    QCOMPARE(reply.header("Content-Length"), QByteArray::number(announced));
    QCOMPARE(reply.body.size(), length);
    QVERIFY(reply.body == gamesim::DownloadFile::bytes(name, from, length));
    QCOMPARE(m_sim->requests().last().target, target);
}

void TestGameSim::testDownloadList_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("size");
    QTest::newRow("small") << u"small"_s << u"small.bin"_s << qint64(65536);
    QTest::newRow("Cyrillic") << u"cyrillic"_s << u"отчёт 2026.txt"_s << qint64(4096);
    QTest::newRow("large") << u"large"_s << u"large.bin"_s << qint64(100 * 1024 * 1024);
    QTest::newRow("slow") << u"slow"_s << u"slow.bin"_s << qint64(1048576);
    QTest::newRow("broken") << u"broken"_s << u"broken.bin"_s << qint64(1048576);
}

// Each link of the list is a file of its name and size; HEAD sends none of its bytes.
void TestGameSim::testDownloadList()
{
    QFETCH(QString, id);
    QFETCH(QString, name);
    QFETCH(qint64, size);

    const Reply list = get(u"support"_s, "/files/");
    QCOMPARE(list.header("Content-Type"), QByteArray("text/html; charset=windows-1251"));
    const QString href = attributeOf(list.text(), id, u"href"_s);
    QVERIFY2(href.startsWith(u"/files/"_s), qPrintable(href));
    const QString path = href.first(href.indexOf(u'?'));
    QCOMPARE(gamesim::DownloadFile::nameOfPath(path.sliced(7).toLatin1()), name);

    httplib::Client client("127.0.0.1", m_sim->port());
    client.set_url_encode(false);
    const httplib::Result head = client.Head(
        href.toStdString(), {{"Host", u"support.localhost:%1"_s.arg(m_sim->port()).toStdString()}});
    QVERIFY(head);
    QCOMPARE(head->status, 200);
    QCOMPARE(head->get_header_value("Content-Type"), std::string("application/octet-stream"));
    QCOMPARE(head->get_header_value("Content-Length"), std::to_string(size));
    QVERIFY(head->body.empty());
}

// A paced file never runs ahead of its rate, so that a test can cancel it while it runs, and
// its bytes are whole when it ends.
void TestGameSim::testDownloadKeepsItsRate()
{
    constexpr qint64 kRate = 12000;
    constexpr qint64 kSize = 6000;
    httplib::Client client("127.0.0.1", m_sim->port());
    QByteArray body;
    bool aheadOfTheRate = false;
    QElapsedTimer clock;
    clock.start();
    const httplib::Result result =
        client.Get("/files/paced.bin?size=6000&rate=12000",
                   {{"Host", u"support.localhost:%1"_s.arg(m_sim->port()).toStdString()}},
                   [&](const char *data, size_t length) {
                       body.append(data, qsizetype(length));
                       // One piece, a twentieth of the rate, may be on its way before its time is
                       // up.
                       aheadOfTheRate = aheadOfTheRate ||
                                        body.size() > kRate * clock.elapsed() / 1000 + kRate / 20;
                       return true;
                   });
    const qint64 took = clock.elapsed();
    QVERIFY(result);
    QCOMPARE(result->status, 200);
    QVERIFY(!aheadOfTheRate);
    QVERIFY2(took >= 450, qPrintable(QString::number(took)));
    QVERIFY2(took < 5000, qPrintable(QString::number(took)));
    QVERIFY(body == gamesim::DownloadFile::bytes(u"paced.bin"_s, 0, kSize));
}

// A file of 100 MB goes out as it is made: the process holding the server and the reader
// never holds it whole.
void TestGameSim::testLargeDownloadIsStreamed()
{
    constexpr qint64 kSize = 100 * 1024 * 1024;
    const qint64 before = resetPeakMemory();
    httplib::Client client("127.0.0.1", m_sim->port());
    qint64 received = 0;
    bool same = true;
    const httplib::Result result =
        client.Get("/files/large.bin?size=" + std::to_string(kSize),
                   {{"Host", u"support.localhost:%1"_s.arg(m_sim->port()).toStdString()}},
                   [&](const char *data, size_t length) {
                       same = same && QByteArrayView(data, qsizetype(length)) ==
                                          gamesim::DownloadFile::bytes(u"large.bin"_s, received,
                                                                       qint64(length));
                       received += qint64(length);
                       return same;
                   });
    QVERIFY(result);
    QCOMPARE(result->status, 200);
    QVERIFY(same);
    QCOMPARE(received, kSize);
    if (before < 0)
        QSKIP("the peak of the process's memory is not to be read here");
    const qint64 grewKiB = peakMemory() - before;
    QVERIFY2(grewKiB < 32 * 1024, qPrintable(u"%1 KiB"_s.arg(grewKiB)));
}

void TestGameSim::testStopEndsASlowDownload_data()
{
    QTest::addColumn<bool>("readerGone");
    QTest::newRow("the reader still reading") << false;
    QTest::newRow("the reader gone") << true;
}

// A download paced to last a quarter of an hour holds the server up for no longer than a
// moment when it stops, whether its reader is still there or went away in the middle.
void TestGameSim::testStopEndsASlowDownload()
{
    QFETCH(bool, readerGone);
#ifndef Q_OS_UNIX
    QSKIP("reads the answer from a plain socket");
#else
    const int sock = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(m_sim->port());
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const QByteArray request = "GET /files/slow.bin?size=1000000&rate=1000 HTTP/1.1\r\nHost: "
                               "support.localhost\r\nConnection: close\r\n\r\n";
    QCOMPARE(::connect(sock, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
    QCOMPARE(::send(sock, request.constData(), size_t(request.size()), 0), request.size());
    QByteArray response;
    char buffer[4096];
    while (!response.contains("\r\n\r\n")) {
        const ssize_t got = ::recv(sock, buffer, sizeof(buffer), 0);
        QVERIFY(got > 0);
        response.append(buffer, got);
    }
    QVERIFY(response.startsWith("HTTP/1.1 200"));
    if (readerGone) {
        ::close(sock);
        QTest::qWait(200);
    }
    QElapsedTimer clock;
    clock.start();
    m_sim->stop();
    QVERIFY2(clock.elapsed() < 1500, qPrintable(QString::number(clock.elapsed())));
    if (!readerGone)
        ::close(sock);
#endif
}

void TestGameSim::testLongTopic_data()
{
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("every");
    QTest::addColumn<QString>("word");

    QTest::newRow("defaults") << QByteArray() << 1000 << 10 << u"дракон"_s;
    QTest::newRow("a word in UTF-8")
        << QByteArray("lines=31&every=3&word=%D0%92%D0%BE%D0%BB%D0%BA") << 31 << 3 << u"Волк"_s;
    QTest::newRow("a word in windows-1251, as a form sends it")
        << QByteArray("lines=7&every=2&word=%C2%EE%EB%EA") << 7 << 2 << u"Волк"_s;
    QTest::newRow("a Latin word") << QByteArray("lines=100&every=7&word=Needle") << 100 << 7
                                  << u"Needle"_s;
    QTest::newRow("in every line") << QByteArray("lines=4&every=1&word=ab") << 4 << 1 << u"ab"_s;
    QTest::newRow("every beyond the lines")
        << QByteArray("lines=5&every=10&word=ab") << 5 << 10 << u"ab"_s;
    QTest::newRow("no lines") << QByteArray("lines=0") << 0 << 10 << u"дракон"_s;
    QTest::newRow("markup in the word")
        << QByteArray("lines=6&every=2&word=%3Cb%3E") << 6 << 2 << u"<b>"_s;
}

// N lines, the word in every K-th in a known turn of cases, and nowhere else.
void TestGameSim::testLongTopic()
{
    QFETCH(QByteArray, query);
    QFETCH(int, lines);
    QFETCH(int, every);
    QFETCH(QString, word);

    const Reply reply = get(u"support"_s, "/forum/long.php?" + query);
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.header("Content-Type"), QByteArray("text/html; charset=windows-1251"));
    const QString page = reply.text();
    QCOMPARE(page.count(u"Строка "_s), lines);
    const int hits = lines / every;
    const QString escaped = gamesim::Html::escape(word);
    QCOMPARE(page.count(escaped, Qt::CaseInsensitive), hits);
    // The m-th time: lower case, upper case, a capital first letter, over again.
    QString capital = word.toLower();
    capital[0] = capital[0].toUpper();
    const QStringList cases = {word.toLower(), word.toUpper(), capital};
    int lower = 0;
    for (int m = 1; m <= hits; ++m) {
        lower += cases[(m - 1) % 3] == word.toLower() ? 1 : 0;
        const QString line = u"Строка %1: здесь прячется %2,"_s.arg(m * every).arg(
            gamesim::Html::escape(cases[(m - 1) % 3]));
        QVERIFY2(page.contains(line), qPrintable(line));
    }
    QCOMPARE(page.count(gamesim::Html::escape(word.toLower()), Qt::CaseSensitive), lower);
    if (lines > 0)
        QVERIFY(page.contains(u"Строка %1: "_s.arg(lines)));
    QVERIFY(!page.contains(u"Строка %1: "_s.arg(lines + 1)));
}

void TestGameSim::testTwoFramesHoldTheWordFiveTimes_data()
{
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<QString>("word");
    QTest::newRow("the default word") << QByteArray() << u"дракон"_s;
    QTest::newRow("a word in UTF-8") << QByteArray("?word=%D0%9A%D0%BB%D1%8E%D1%87") << u"Ключ"_s;
    QTest::newRow("a word in windows-1251") << QByteArray("?word=%CA%EB%FE%F7") << u"Ключ"_s;
    QTest::newRow("a word with a blank and an ampersand")
        << QByteArray("?word=a%26b+c") << u"a&b c"_s;
}

// The frameset's two frames: the word twice in the first and three times in the second.
void TestGameSim::testTwoFramesHoldTheWordFiveTimes()
{
    QFETCH(QByteArray, query);
    QFETCH(QString, word);

    const QString frameset = get(u"support"_s, "/forum/twoframes.php" + query).text();
    static const QRegularExpression frame(u"<frame name=\"([^\"]+)\" src=\"([^\"]+)\">"_s);
    QStringList names;
    QList<int> counts;
    for (const QRegularExpressionMatch &match : frame.globalMatch(frameset)) {
        names << match.captured(1);
        const Reply page = get(u"support"_s, unescapeHtml(match.captured(2)).toLatin1());
        QCOMPARE(page.status, 200);
        counts << int(page.text().count(gamesim::Html::escape(word), Qt::CaseInsensitive));
    }
    QCOMPARE(names, QStringList({u"first"_s, u"second"_s}));
    QCOMPARE(counts, QList<int>({2, 3}));
    QVERIFY(!frameset.contains(u"<body"_s));
}

// A world that starts with many lines in its chat: the chat frame shows them as it shows any.
void TestGameSim::testPresetChatLines()
{
    gamesim::World world = testWorld();
    QString error;
    QVERIFY2(gamesim::ScenarioFile::apply(
                 R"({"presetChatLines": 25, "chatHistory": [{"speaker": "Bob", "text": "после"}]})",
                 world, error),
             qPrintable(error));
    QCOMPARE(world.presetChatLines, 25);
    QCOMPARE(gamesim::World::defaults().presetChatLines, 0);
    QVERIFY(!gamesim::ScenarioFile::apply(R"({"presetChatLines": 100001})", world, error));
    QCOMPARE(error, u"\"presetChatLines\" must be a whole number from 0 to 100000"_s);

    GameSim sim(world);
    QVERIFY2(sim.start(), qPrintable(sim.error()));
    QCOMPARE(sim.chatLines().size(), 26);
    QCOMPARE(sim.chatLines()[9].speaker, u"Летописец"_s);
    QCOMPARE(sim.chatLines()[9].text, u"Запись 10: дракон"_s);
    httplib::Client client("127.0.0.1", sim.port());
    const httplib::Result frame = client.Get(
        "/ch.pl?msgs", {{"Host", u"capital.localhost:%1"_s.arg(sim.port()).toStdString()}});
    QVERIFY(frame);
    const QString page = gamesim::Cp1251::decode(QByteArray::fromStdString(frame->body));
    QStringList expected;
    for (int n = 1; n <= 25; ++n)
        expected << u"Летописец: "_s + gamesim::ChatLog::presetText(n);
    expected << u"Bob: после"_s;
    QCOMPARE(frameLines(page), expected);
    QCOMPARE(frameLines(page), sim.chatMessages());
    QCOMPARE(frameLines(page).filter(u"дракон"_s).size(), 2);
    QCOMPARE(frameNewestId(page), 10000026);
}

void TestGameSim::testLinksAndTheirImage_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("attribute"); // the address
    QTest::addColumn<QString>("address");   // as the page holds it
    QTest::addColumn<QString>("host");      // where the address is served
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QString>("contains"); // of a page; empty: the image's bytes

    QTest::newRow("a character's information")
        << u"info"_s << u"href"_s << u"http://capital.localhost:%PORT%/inf.pl?login=Ann"_s
        << u"capital"_s << QByteArray("text/html; charset=windows-1251")
        << u"<title>Информация о Ann</title>"_s;
    QTest::newRow("a link to a new window")
        << u"newwindow"_s << u"href"_s << u"/forum/viewforum.php?f=45"_s << u"support"_s
        << QByteArray("text/html; charset=windows-1251") << u"Форум: Vatrel"_s;
    QTest::newRow("the image") << u"logo"_s << u"src"_s << u"/forum/images/logo.png"_s
                               << u"support"_s << QByteArray("image/png") << QString();
}

// Each address of the links page is one the world serves, and the new window's link says so.
void TestGameSim::testLinksAndTheirImage()
{
    QFETCH(QString, id);
    QFETCH(QString, attribute);
    QFETCH(QString, address);
    QFETCH(QString, host);
    QFETCH(QByteArray, type);
    QFETCH(QString, contains);

    const QString page = get(u"support"_s, "/forum/links.php").text();
    QCOMPARE(attributeOf(page, id, attribute), withPort(address));
    QCOMPARE(attributeOf(page, id, u"target"_s), id == u"newwindow"_s ? u"_blank"_s : QString());
    const QString path =
        address.startsWith(u"http://"_s) ? address.sliced(address.indexOf(u'/', 7)) : address;
    const Reply reply = get(host, path.toLatin1());
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.header("Content-Type"), type);
    if (contains.isEmpty()) {
        QVERIFY(reply.body.startsWith("\x89PNG\r\n\x1a\n"));
        QCOMPARE(reply.body, gamesim::SupportPages::imageLogo());
        QCOMPARE(attributeOf(page, id, u"width"_s), u"16"_s);
    } else {
        QVERIFY2(reply.text().contains(contains), reply.body.constData());
    }
}

void TestGameSim::testTextFieldsAreSpellChecked_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QString>("field"); // the start of its tag
    QTest::newRow("chat input") << u"capital"_s << QByteArray("/ch.pl?input")
                                << u"<input type=\"text\" name=\"text\""_s;
    QTest::newRow("forum post") << u"support"_s << QByteArray("/forum/post.php")
                                << u"<textarea name=\"message\""_s;
}

// The fields a spelling test types into leave spelling on: no spellcheck="false" on them or
// on anything around them.
void TestGameSim::testTextFieldsAreSpellChecked()
{
    QFETCH(QString, host);
    QFETCH(QByteArray, target);
    QFETCH(QString, field);

    const QString page = get(host, target).text();
    QVERIFY2(page.contains(field), qPrintable(page));
    QVERIFY(!page.contains(u"spellcheck=\"false\""_s, Qt::CaseInsensitive));
    QVERIFY(!page.contains(u"spellcheck=false"_s, Qt::CaseInsensitive));
}

QTEST_GUILESS_MAIN(TestGameSim)
#include "TestGameSim.moc"
