// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The login post through QtWebEngine to the local game world: the form-encoded body reaches the
// city server as the game reads a form, and the game's frameset follows.
#include "WebEngineTestApplication.h"
#include "WorldFixture.h"
#include "browser/webengine/WebEngineBrowser.h"
#include "browser/webengine/WebEngineBrowserFactory.h"
#include "gamesim/GameSim.h"
#include "gamesite/GameEndpoints.h"
#include "gamesite/GameFrames.h"
#include "login/LoginRequest.h"
#include "support/EventLoopWait.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// A password that a body sent without escaping would cut at "&" and change at "+" and "%".
const QString kNick = u"Страж"_s;
const QString kPassword = u"щит & меч+1 %"_s;

} // namespace

class TestLoginRequestWebEngine : public QObject, private WorldFixture {
    Q_OBJECT

public:
    explicit TestLoginRequestWebEngine(const QString &storageDir) : WorldFixture(storageDir) {}

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void testLoginReachesTheGame();

private:
    std::unique_ptr<GameEndpoints> m_endpoints;
};

void TestLoginRequestWebEngine::initTestCase()
{
    gamesim::World world = gamesim::World::defaults();
    world.players.append({kNick, kPassword, u"sandcity"_s, 9, u"7"_s, QString()});
    m_sim.setWorld(world);
    QVERIFY2(startWorld(), qPrintable(m_sim.error()));

    const QTemporaryDir config;
    QVERIFY(config.isValid());
    TestFiles::writeAll(config.filePath(u"sites.ini"_s),
                        "[sites]\nGameDomain=" + m_sim.domain().toLatin1() +
                            "\nCities=capital,sandcity,mooncity,frostcity,rivercity,stonecity,"
                            "windcity,ashcity\n");
    m_endpoints = std::make_unique<GameEndpoints>(SiteSettings::load(config.path() + u"/"_s));
    QCOMPARE(m_endpoints->gameDomain(), m_sim.domain());
}

void TestLoginRequestWebEngine::cleanupTestCase()
{
    closeBrowsers();
}

void TestLoginRequestWebEngine::testLoginReachesTheGame()
{
    std::unique_ptr<WebEngineBrowser> gameBrowser(m_factory->create());
    const QString city = m_sim.cityUrl(u"sandcity"_s);
    QStringList completed;
    QString title;
    connect(gameBrowser.get(), &Browser::documentComplete, gameBrowser.get(),
            [&](const QString &url) { completed.append(url); });
    connect(gameBrowser.get(), &Browser::titleChanged, gameBrowser.get(),
            [&](const QString &t) { title = t; });
    const qsizetype players = m_sim.world().players.size();

    sendLoginRequest(*gameBrowser, *m_endpoints, kNick, kPassword, u"sandcity"_s);
    // The top page that follows: the frameset after a login, the answer itself after a refusal.
    QVERIFY(waitUntil(
        [&] { return completed.contains(city) || completed.contains(city + u"enter.pl"_s); }));

    QList<gamesim::RecordedRequest> posts = m_sim.requests();
    posts.removeIf([](const gamesim::RecordedRequest &r) { return r.method != "POST"; });
    QCOMPARE(posts.size(), 1);
    QCOMPARE(posts[0].host, (u"sandcity."_s + m_sim.domain()).toLatin1());
    QCOMPARE(posts[0].target, QByteArray("/enter.pl"));
    QCOMPARE(posts[0].body,
             QByteArray("login=%D1%F2%F0%E0%E6&psw=%F9%E8%F2%20%26%20%EC%E5%F7%2B1%20%25"));

    // The world knew the password: no new character, and the session is the player's.
    QCOMPARE(m_sim.world().players.size(), players);
    QVERIFY(completed.contains(city));
    QVERIFY(completed.contains(city + u"frames/right.html"_s));
    QCOMPARE(title, u"Вателия"_s);
    QString mainFrame;
    bool answered = false;
    gameBrowser->bodyHtml(GameFrames::mainGame(), [&](const DomResult<QString> &result) {
        mainFrame = result.ok() ? result.value() : result.error();
        answered = true;
    });
    QVERIFY(waitUntil([&] { return answered; }));
    QVERIFY2(mainFrame.contains(u"Добро пожаловать, <b>"_s + kNick + u"</b>"_s),
             qPrintable(mainFrame));
}

int main(int argc, char *argv[])
{
    WebEngineTestApplication app(argc, argv);
    TestLoginRequestWebEngine test(app.storageDir());
    return QTest::qExec(&test, argc, argv);
}

#include "TestLoginRequestWebEngine.moc"
