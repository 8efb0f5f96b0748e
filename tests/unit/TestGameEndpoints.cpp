// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "base/Windows1251.h"
#include "gamesite/GameEndpoints.h"
#include "gamesite/GameFrames.h"
#include "gamesite/GameUrlText.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace {

GameEndpoints endpointsFrom(const QByteArray &ini)
{
    return GameEndpoints(TestFiles::siteSettingsFrom(ini));
}

const QByteArray kGame = "http://capital.localhost:18080/";

} // namespace

class TestGameEndpoints : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void testUrls_data();
    void testUrls();
    void testOutsideValuesAreEscaped_data();
    void testOutsideValuesAreEscaped();
    void testLoginPost_data();
    void testLoginPost();
    void testChatSendText_data();
    void testChatSendText();
    void testMagicPath_data();
    void testMagicPath();
    void testFragments();
    void testSitesLeftOut();
    void testCities();
    void testFrameLayout();
};

void TestGameEndpoints::testUrls_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<QByteArray>("encoded");

    const GameEndpoints game{SiteSettings()};
    QTest::newRow("game url") << game.gameUrl(u"mooncity"_s, u"main.pl?a=1&b=2"_s)
                              << QByteArray("http://mooncity.localhost:18080/main.pl?a=1&b=2");
    QTest::newRow("game url, path as given")
        << game.gameUrl(u"capital"_s, u"x.pl?t=Ж&u=a#b"_s) << kGame + "x.pl?t=%C6&u=a%23b";
    QTest::newRow("inventory") << game.inventoryUrl(u"capital"_s) << kGame + "main.pl?edit=1";
    QTest::newRow("put on a set") << game.putOnSetUrl(u"capital"_s, u"A1b2C3d4E5"_s)
                                  << kGame + "main.pl?skmp=A1b2C3d4E5";
    QTest::newRow("put on a set: a code read from a page cannot add a parameter")
        << game.putOnSetUrl(u"capital"_s, u"a1&setdown=all#"_s)
        << kGame + "main.pl?skmp=a1%26setdown%3Dall%23";
    QTest::newRow("put on an empty code")
        << game.putOnSetUrl(u"capital"_s, QString()) << kGame + "main.pl?skmp=";
    QTest::newRow("take off all") << game.takeOffAllUrl(u"capital"_s)
                                  << kGame + "main.pl?setdown=all";
    QTest::newRow("information") << game.infoUrl(u"sandcity"_s, u"Foo"_s)
                                 << QByteArray("http://sandcity.localhost:18080/inf.pl?login=Foo");
    QTest::newRow("information, empty nick")
        << game.infoUrl(u"capital"_s, QString()) << kGame + "inf.pl?login=";
    QTest::newRow("finished fights")
        << game.finishedFightsUrl(u"Foocity"_s, u"Foo"_s)
        << QByteArray("http://foocity.localhost:18080/zayavka.pl?logs=1&filter=Foo");
    QTest::newRow("front page") << game.frontPageUrl() << QByteArray("http://www.localhost:18080/");
    QTest::newRow("full information")
        << game.altInfoByLoginUrl(u"Foo"_s)
        << QByteArray("http://altinfo.localhost:18080/inf.php?login=Foo");
    QTest::newRow("full information by id")
        << game.altInfoByIdUrl(u"12345"_s)
        << QByteArray("http://altinfo.localhost:18080/inf.php?id=12345");
    QTest::newRow("analysis")
        << game.analysisUrl(u"Foo"_s)
        << QByteArray("http://analysis.localhost:18080/statdesk/analyze.php?nick=Foo&max_logs=7");
    QTest::newRow("analysis, empty nick")
        << game.analysisUrl(QString())
        << QByteArray("http://analysis.localhost:18080/statdesk/analyze.php?nick=&max_logs=7");
    QTest::newRow("forum") << game.forumUrl()
                           << QByteArray("http://support.localhost:18080/forum/viewforum.php?f=45");
    QTest::newRow("version page") << game.versionPageUrl()
                                  << QByteArray(
                                         "http://support.localhost:18080/Vatrel/vtl_version.html");

    const GameEndpoints other = endpointsFrom("[sites]\nGameDomain=game.test\n"
                                              "FrontPage=http://start.game.test/welcome\n"
                                              "AltInfoSite=http://info.test/\n"
                                              "AnalysisSite=stats.test:8081\n"
                                              "SupportSite=https://help.test\n");
    QTest::newRow("other domain") << other.infoUrl(u"north"_s, u"Foo"_s)
                                  << QByteArray("http://north.game.test/inf.pl?login=Foo");
    QTest::newRow("other front page")
        << other.frontPageUrl() << QByteArray("http://start.game.test/welcome");
    QTest::newRow("other information site")
        << other.altInfoByLoginUrl(u"Foo"_s) << QByteArray("http://info.test/inf.php?login=Foo");
    QTest::newRow("other analysis site")
        << other.analysisUrl(u"Foo"_s)
        << QByteArray("http://stats.test:8081/statdesk/analyze.php?nick=Foo&max_logs=7");
    QTest::newRow("other support site")
        << other.forumUrl() << QByteArray("https://help.test/forum/viewforum.php?f=45");
}

void TestGameEndpoints::testUrls()
{
    QFETCH(QUrl, url);
    QFETCH(QByteArray, encoded);
    QVERIFY2(url.isValid(), qPrintable(url.errorString()));
    QCOMPARE(url.toEncoded(), encoded);
}

void TestGameEndpoints::testOutsideValuesAreEscaped_data()
{
    QTest::addColumn<QString>("nick");
    QTest::addColumn<QString>("escaped");

    QTest::newRow("plain") << u"Foo_Bar-1.2"_s << u"Foo_Bar-1.2"_s;
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("adds a parameter") << u"Foo&attack=x"_s << u"Foo%26attack%3Dx"_s;
    QTest::newRow("cuts the address") << u"Foo#x"_s << u"Foo%23x"_s;
    QTest::newRow("question mark and slash") << u"a?b/c"_s << u"a%3Fb%2Fc"_s;
    QTest::newRow("blank, plus, percent") << u"a b+c%41"_s << u"a%20b%2Bc%2541"_s;
    QTest::newRow("cyrillic") << u"Вася"_s << u"%C2%E0%F1%FF"_s;
    QTest::newRow("outside windows-1251") << u"X中"_s << u"X%3F"_s;
}

// Whatever the nick holds, each address keeps its parameters and gets no fragment; a plain nick
// gives the plain concatenation.
void TestGameEndpoints::testOutsideValuesAreEscaped()
{
    QFETCH(QString, nick);
    QFETCH(QString, escaped);
    const GameEndpoints game{SiteSettings()};
    const QByteArray e = escaped.toLatin1();

    const struct {
        QUrl url;
        QByteArray encoded;
        QString key;
        int parameters;
    } cases[] = {
        {game.infoUrl(u"capital"_s, nick), kGame + "inf.pl?login=" + e, u"login"_s, 1},
        {game.finishedFightsUrl(u"capital"_s, nick), kGame + "zayavka.pl?logs=1&filter=" + e,
         u"filter"_s, 2},
        {game.altInfoByLoginUrl(nick), "http://altinfo.localhost:18080/inf.php?login=" + e,
         u"login"_s, 1},
        {game.altInfoByIdUrl(nick), "http://altinfo.localhost:18080/inf.php?id=" + e, u"id"_s, 1},
        {game.analysisUrl(nick),
         "http://analysis.localhost:18080/statdesk/analyze.php?nick=" + e + "&max_logs=7",
         u"nick"_s, 2},
    };
    for (const auto &c : cases) {
        QCOMPARE(c.url.toEncoded(), c.encoded);
        QVERIFY(!c.url.hasFragment());
        const QUrlQuery query(c.url);
        QCOMPARE(query.queryItems().size(), c.parameters);
        QCOMPARE(query.queryItemValue(c.key, QUrl::FullyEncoded), escaped);
    }
    QCOMPARE(GameEndpoints::attackPath(nick), u"main.pl?attack="_s + escaped);
    QCOMPARE(GameEndpoints::magicPath(u"magic.pl"_s, u"heal"_s, u"3"_s, nick),
             u"magic.pl?use=heal&n=3&param="_s + escaped);
}

void TestGameEndpoints::testMagicPath_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("useValue");
    QTest::addColumn<QString>("nValue");
    QTest::addColumn<QString>("path");

    QTest::newRow("plain values stay as they are") << u"/magic/use.pl"_s << u"heal_2"_s << u"3"_s
                                                   << u"/magic/use.pl?use=heal_2&n=3&param=Foo"_s;
    QTest::newRow("values cannot add a parameter")
        << u"magic.pl"_s << u"a&param=Bob"_s << u"1#x"_s
        << u"magic.pl?use=a%26param%3DBob&n=1%23x&param=Foo"_s;
    QTest::newRow("a page cannot bring a query or a script")
        << u"javascript:alert(1)//?"_s << u"u"_s << u"n"_s
        << u"javascript%3Aalert%281%29//%3F?use=u&n=n&param=Foo"_s;
    QTest::newRow("cyrillic as windows-1251")
        << u"маг.pl"_s << u"лечить"_s << QString()
        << u"%EC%E0%E3.pl?use=%EB%E5%F7%E8%F2%FC&n=&param=Foo"_s;
}

void TestGameEndpoints::testMagicPath()
{
    QFETCH(QString, page);
    QFETCH(QString, useValue);
    QFETCH(QString, nValue);
    QFETCH(QString, path);
    QCOMPARE(GameEndpoints::magicPath(page, useValue, nValue, u"Foo"_s), path);
}

void TestGameEndpoints::testLoginPost_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("city");
    QTest::addColumn<QByteArray>("url");
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("plain") << u"Foo_Bar-1.2"_s << u"secret~9"_s << u"mooncity"_s
                           << QByteArray("http://mooncity.localhost:18080/enter.pl")
                           << QByteArray("login=Foo_Bar-1.2&psw=secret~9");
    QTest::newRow("cyrillic: one escaped windows-1251 byte a letter")
        << u"Вася"_s << u"пароль"_s << u"capital"_s << kGame + "enter.pl"
        << QByteArray("login=%C2%E0%F1%FF&psw=%EF%E0%F0%EE%EB%FC");
    QTest::newRow("ampersand would add a field")
        << u"a&b"_s << u"x&psw=y"_s << u"capital"_s << kGame + "enter.pl"
        << QByteArray("login=a%26b&psw=x%26psw%3Dy");
    QTest::newRow("plus would read as a blank")
        << u"a+b"_s << u"1+1"_s << u"capital"_s << kGame + "enter.pl"
        << QByteArray("login=a%2Bb&psw=1%2B1");
    QTest::newRow("percent would start an escape")
        << u"50%"_s << u"%41%"_s << u"capital"_s << kGame + "enter.pl"
        << QByteArray("login=50%25&psw=%2541%25");
    QTest::newRow("blank") << u"New one"_s << u" a b "_s << u"capital"_s << kGame + "enter.pl"
                           << QByteArray("login=New%20one&psw=%20a%20b%20");
    QTest::newRow("equals sign") << u"a=b"_s << u"=="_s << u"capital"_s << kGame + "enter.pl"
                                 << QByteArray("login=a%3Db&psw=%3D%3D");
    QTest::newRow("outside windows-1251: ?")
        << u"a中"_s << u"😀"_s << u"capital"_s << kGame + "enter.pl"
        << QByteArray("login=a%3F&psw=%3F");
    QTest::newRow("empty") << QString() << QString() << u"capital"_s << kGame + "enter.pl"
                           << QByteArray("login=&psw=");
}

// The body is exactly the two fields, and decoding them as a form gives back the login and the
// password as windows-1251 can carry them.
void TestGameEndpoints::testLoginPost()
{
    QFETCH(QString, login);
    QFETCH(QString, password);
    QFETCH(QString, city);
    QFETCH(QByteArray, url);
    QFETCH(QByteArray, body);
    const GameEndpoints::LoginPost post =
        GameEndpoints(SiteSettings()).loginPost(login, password, city);
    QCOMPARE(post.url.toEncoded(), url);
    QCOMPARE(post.body, body);
    const HttpHeaders headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    QCOMPARE(post.headers, headers);

    const QList<QByteArray> fields = post.body.split('&');
    QCOMPARE(fields.size(), 2);
    QVERIFY(fields[0].startsWith("login="));
    QVERIFY(fields[1].startsWith("psw="));
    const auto asSent = [](const QString &text) {
        return Windows1251::decode(Windows1251::encode(text));
    };
    QCOMPARE(GameUrlText::decodeValue(QString::fromLatin1(fields[0].sliced(6))), asSent(login));
    QCOMPARE(GameUrlText::decodeValue(QString::fromLatin1(fields[1].sliced(4))), asSent(password));
}

void TestGameEndpoints::testChatSendText_data()
{
    QTest::addColumn<QString>("city");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sendText");
    QTest::addColumn<QByteArray>("url"); // empty: not a valid URL

    // Every value goes out percent-encoded once, the form values too: "o+m" is the game's.
    const QString query = u"/ch.pl?qqq=1&z=&color=000000&sys=S1&om=o%2Bm&lid=7&text="_s;
    const QByteArray queryBytes = "/ch.pl?qqq=1&z=&color=000000&sys=S1&om=o%2Bm&lid=7&text=";

    QTest::newRow("plain") << u"capital"_s << u"hello"_s
                           << u"http://capital.localhost:18080"_s + query + u"hello"_s
                           << "http://capital.localhost:18080" + queryBytes + "hello";
    QTest::newRow("empty text ends with text=")
        << u"capital"_s << QString() << u"http://capital.localhost:18080"_s + query
        << "http://capital.localhost:18080" + queryBytes;
    QTest::newRow("plus, blanks, brackets, Cyrillic")
        << u"capital"_s << u"private [Foo+1] 1+1 Ёж"_s
        << u"http://capital.localhost:18080"_s + query +
               u"private%20%5BFoo%2B1%5D%201%2B1%20%A8%E6"_s
        << "http://capital.localhost:18080" + queryBytes +
               "private%20%5BFoo%2B1%5D%201%2B1%20%A8%E6";
    // A phrase can neither add a parameter, nor end the address, nor pass an escape of its own.
    QTest::newRow("ampersand, hash, percent, equals")
        << u"capital"_s << u"a&lid=9#x 50% %2B"_s
        << u"http://capital.localhost:18080"_s + query + u"a%26lid%3D9%23x%2050%25%20%252B"_s
        << "http://capital.localhost:18080" + queryBytes + "a%26lid%3D9%23x%2050%25%20%252B";
    QTest::newRow("outside windows-1251")
        << u"capital"_s << u"\u4E2D"_s << u"http://capital.localhost:18080"_s + query + u"%3F"_s
        << "http://capital.localhost:18080" + queryBytes + "%3F";
    QTest::newRow("empty city: no default")
        << QString() << u"hi"_s << u"http://.localhost:18080"_s + query + u"hi"_s << QByteArray();
}

void TestGameEndpoints::testChatSendText()
{
    QFETCH(QString, city);
    QFETCH(QString, text);
    QFETCH(QString, sendText);
    QFETCH(QByteArray, url);
    const QString built =
        GameEndpoints(SiteSettings()).chatSendText(city, u"S1"_s, u"o+m"_s, u"7"_s, text);
    QCOMPARE(built, sendText);
    const QUrl asUrl = GameUrlText::toUrl(built);
    QCOMPARE(asUrl.isValid(), !url.isEmpty());
    if (asUrl.isValid())
        QCOMPARE(asUrl.toEncoded(), url);
}

void TestGameEndpoints::testFragments()
{
    QCOMPARE(GameEndpoints::rightFrameFragment(), u"frames/right.html"_s);
    QCOMPARE(GameEndpoints::chatSendFragment(), u"ch.pl?qqq=1"_s);
    QCOMPARE(GameEndpoints::onlineListFragment(), u"ch.pl?online"_s);

    const GameEndpoints game = endpointsFrom("[sites]\nGameDomain=game.test:81\n");
    QCOMPARE(game.magicPageFragments(),
             QStringList({u"game.test:81/main.pl?tmp="_s, u"game.test:81/main.pl?top="_s,
                          u"game.test:81/main.pl?rnd="_s}));
    QCOMPARE(game.inventoryFragment(), u"game.test:81/main.pl?edit=1"_s);
    QCOMPARE(game.infoByLoginFragment(), u".game.test:81/inf.pl?login="_s);
    QCOMPARE(game.infoFragment(), u".game.test:81/inf.pl?"_s);

    // The addresses built here are found by the fragments, in the form events report them.
    const QString chat = game.chatSendText(u"north"_s, u"1"_s, u"2"_s, u"3"_s, u"x"_s);
    QVERIFY(chat.contains(GameEndpoints::chatSendFragment()));
    QVERIFY(QString::fromLatin1(game.inventoryUrl(u"north"_s).toEncoded())
                .contains(game.inventoryFragment()));
    const QString info = QString::fromLatin1(game.infoUrl(u"north"_s, u"Вася"_s).toEncoded());
    QCOMPARE(info.mid(info.indexOf(game.infoByLoginFragment()) + game.infoByLoginFragment().size()),
             u"%C2%E0%F1%FF"_s);
}

// A site left out of the settings gives no address; the game's own addresses are unaffected.
void TestGameEndpoints::testSitesLeftOut()
{
    const GameEndpoints game =
        endpointsFrom("[sites]\nAltInfoSite=\nAnalysisSite=\nSupportSite=\n");
    for (const QUrl &url : {game.altInfoByLoginUrl(u"Foo"_s), game.altInfoByIdUrl(u"1"_s),
                            game.analysisUrl(u"Foo"_s), game.forumUrl(), game.versionPageUrl()}) {
        QVERIFY(url.isEmpty());
        QVERIFY(!url.isValid());
    }
    QCOMPARE(game.infoUrl(u"capital"_s, u"Foo"_s).toEncoded(), kGame + "inf.pl?login=Foo");
    QCOMPARE(game.frontPageUrl().toEncoded(), QByteArray("http://www.localhost:18080/"));
}

void TestGameEndpoints::testCities()
{
    const GameEndpoints game = endpointsFrom("[sites]\nCities=north,south\n");
    QCOMPARE(game.defaultCityServer(), u"north"_s);
    QCOMPARE(game.cities().size(), 8);
    QCOMPARE(game.gameDomain(), u"localhost:18080"_s);
    QCOMPARE(GameEndpoints(SiteSettings()).defaultCityServer(), u"capital"_s);
}

// The frames and names the game's top page is known to have.
void TestGameEndpoints::testFrameLayout()
{
    QCOMPARE(GameFrames::mainGame(), FrameRef::index(2));
    QCOMPARE(GameFrames::chatMessages(), FrameRef::index(3));
    QCOMPARE(GameFrames::onlineList(), FrameRef::index(4));
    QCOMPARE(GameFrames::chatInput(), FrameRef::index(7));
    QCOMPARE(GameFrames::chatSend(), FrameRef::index(8));
    QCOMPARE(GameFrames::refreshed(), FrameRef::named(u"refreshed"_s));
    QCOMPARE(GameFrames::topPage(), FrameRef::top());
    const QStringList names = {
        GameFrames::chatForm(),     GameFrames::chatTextField(), GameFrames::chatSysField(),
        GameFrames::chatOmField(),  GameFrames::chatLidField(),  GameFrames::clr1Variable(),
        GameFrames::clr2Variable(), GameFrames::slidFunction(),  GameFrames::amFunction()};
    QCOMPARE(names, QStringList({u"F1"_s, u"text"_s, u"sys"_s, u"om"_s, u"lid"_s, u"CLR1"_s,
                                 u"CLR2"_s, u"slid"_s, u"am"_s}));
}

QTEST_GUILESS_MAIN(TestGameEndpoints)
#include "TestGameEndpoints.moc"
