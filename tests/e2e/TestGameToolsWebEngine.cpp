// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game tools in the main window over QtWebEngine and the local game world, driven as a
// player drives them: the magic of the main page, the sets menu, the blow generator.
#include "LoggedInWindow.h"
#include "app/MainWindow.h"
#include "base/Windows1251.h"
#include "blowgenerator/BlowGeneratorButton.h"
#include "browser/Browser.h"
#include "browser/webengine/WebEngineBrowserFactory.h"
#include "browser/webengine/WebEngineSetup.h"
#include "gamesim/GameSim.h"
#include "gamesite/GameFrames.h"
#include "quickmagic/MagicTable.h"
#include "quickmagic/QuickMagic.h"
#include "support/EventLoopWait.h"
#include "support/RecordingErrorReport.h"
#include "support/TestFiles.h"
#include "support/WebEngineTestEnvironment.h"
#include "support/WorldConfig.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

QString wornBy(const gamesim::GameSim &sim, const QString &nick)
{
    const gamesim::World world = sim.world();
    return world.players[world.playerIndex(nick)].wornSet;
}

} // namespace

class TestGameToolsWebEngine : public QObject {
    Q_OBJECT

public:
    explicit TestGameToolsWebEngine(const QString &storageDir) : m_storageDir(storageDir) {}

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void testMainPageFillsMagicTable();
    void testReadSetsAndPutOneOn();
    void testGeneratorChoosesOnTheFightPage();

private:
    QString configDir() const { return m_config.path() + u"/config/"_s; }

    QString m_storageDir;
    QTemporaryDir m_config;
    gamesim::GameSim m_sim;
    QByteArray m_host;
    std::unique_ptr<WebEngineBrowserFactory> m_factory;
    std::unique_ptr<RecordingErrorReport> m_errors;
    std::unique_ptr<MainWindow> m_window;
    QStringList m_completed; // documentComplete of gameBrowser since the login
};

void TestGameToolsWebEngine::initTestCase()
{
    QVERIFY2(m_sim.start(), qPrintable(m_sim.error()));
    m_host = (u"capital."_s + m_sim.domain()).toLatin1();
    QVERIFY(WorldConfig::write(configDir(), m_sim));
    m_factory = std::make_unique<WebEngineBrowserFactory>(m_storageDir);
}

// Ann logs in with one click; the test starts once the game's page has loaded.
void TestGameToolsWebEngine::init()
{
    m_errors = std::make_unique<RecordingErrorReport>();
    m_window = openLoggedIn(configDir(), *m_factory, m_sim.cityUrl(u"capital"_s));
    QVERIFY(m_window);
    m_completed.clear();
    connect(m_window->gameBrowser(), &Browser::documentComplete, this,
            [this](const QString &url) { m_completed.append(url); });
    QCOMPARE(m_window->session().cityServer(), u"capital"_s);
}

void TestGameToolsWebEngine::cleanup()
{
    m_window->close();
    m_window.reset();
    QVERIFY2(m_errors->texts.isEmpty(), qPrintable(m_errors->texts.join(u'\n')));
    m_errors.reset();
}

void TestGameToolsWebEngine::cleanupTestCase()
{
    m_factory.reset();
}

void TestGameToolsWebEngine::testMainPageFillsMagicTable()
{
    // The main frame's "main.pl?rnd=" page carries the world's magic calls.
    const QuickMagic *magic = m_window->quickMagic();
    QVERIFY(waitUntil([&] { return magic->table().magicCount() == 3; }));
    QCOMPARE(magic->table().rows(),
             (QList<MagicRow>{{u"Лечение"_s, u"/magic.pl"_s, u"heal"_s, u"1"_s},
                              {u"Невидимость"_s, u"/magic.pl"_s, u"invis"_s, u"2"_s},
                              {u"Огненный шар"_s, u"/magic.pl"_s, u"fire"_s, u"3"_s}}));
}

void TestGameToolsWebEngine::testReadSetsAndPutOneOn()
{
    auto *setsMenu = m_window->findChild<QMenu *>(u"setsMenu"_s);
    QVERIFY(setsMenu);
    QFile::remove(configDir() + u"0.k"_s);
    m_window->findChild<QAction *>(u"refreshSets"_s)->trigger();
    QVERIFY(waitUntil([&] { return setsMenu->actions().size() == 6; }));

    const QStringList lines =
        Windows1251::decode(TestFiles::readAll(configDir() + u"0.k"_s)).split(u"\r\n"_s);
    QCOMPARE(lines.size(), 42); // 41 lines, each ending in CR LF
    QCOMPARE(lines.first(7), (QStringList{u"Ann"_s, u"Боевой"_s, u"a1b2c3d4e5"_s, u"Мирный"_s,
                                          u"f6g7h8i9j0"_s, u"Охота & рыбалка"_s, u"k1l2m3n4o5"_s}));
    QCOMPARE(setsMenu->actions()[5]->iconText(), u"Охота & рыбалка"_s);

    // The set is put on through setsBrowser; then the main frame loads again without its query.
    m_completed.clear();
    setsMenu->actions()[4]->trigger();
    QVERIFY(waitUntil([&] { return wornBy(m_sim, u"Ann"_s) == u"f6g7h8i9j0"_s; }));
    const QString mainWithoutQuery = m_sim.cityUrl(u"capital"_s) + u"main.pl"_s;
    QVERIFY(waitUntil([&] { return m_completed.contains(mainWithoutQuery); }));
    QVERIFY(WorldConfig::targetsOn(m_sim, m_host).contains("/main.pl?skmp=f6g7h8i9j0"));
    QVERIFY(WorldConfig::targetsOn(m_sim, m_host).contains("/main.pl"));

    m_window->findChild<QAction *>(u"takeOffAll"_s)->trigger();
    QVERIFY(waitUntil([&] { return wornBy(m_sim, u"Ann"_s).isEmpty(); }));
}

void TestGameToolsWebEngine::testGeneratorChoosesOnTheFightPage()
{
    m_sim.clearRecords();
    m_completed.clear();
    m_window->gameBrowser()->setLocation(GameFrames::mainGame(), u"/main.pl?fight=1"_s,
                                         ignoreFailure<std::monostate>);
    QVERIFY(waitUntil(
        [&] { return m_completed.contains(m_sim.cityUrl(u"capital"_s) + u"main.pl?fight=1"_s); }));

    auto *generatorButton = m_window->findChild<BlowGeneratorButton *>(u"blowGenerator"_s);
    m_window->findChild<QAction *>(u"blowGeneratorAction"_s)->trigger();
    QVERIFY(generatorButton->isVisible());
    QTest::mouseClick(generatorButton, Qt::LeftButton, {}, QPoint(10, 5));
    QVERIFY(waitUntil([&] { return m_sim.fightClicks().size() >= 4; }));
    // Let any further click or a submission arrive before counting.
    QTest::qWait(300);
    QSet<QString> groups;
    for (const gamesim::FightClick &click : m_sim.fightClicks()) {
        groups.insert(click.name);
        const int value = click.value.toInt();
        QVERIFY2(value >= 1 && value <= 5, qPrintable(click.value));
    }
    QCOMPARE(m_sim.fightClicks().size(), 4);
    QCOMPARE(groups, (QSet<QString>{u"defend"_s, u"attack0"_s, u"attack1"_s, u"attack2"_s}));
    QCOMPARE(m_sim.fightSubmissions(), QList<QString>());
}

int main(int argc, char *argv[])
{
    WebEngineTestEnvironment::prepare();
    WebEngineSetup::beforeApplication();
    const QTemporaryDir storage; // outlives the application, and so the engine's last writes
    QApplication app(argc, argv);
    TestGameToolsWebEngine test(storage.path());
    return QTest::qExec(&test, argc, argv);
}

#include "TestGameToolsWebEngine.moc"
