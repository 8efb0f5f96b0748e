// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game tools in the main window over QtWebEngine and the local game world, driven as a
// player drives them: the magic of the main page, the sets menu, the blow generator.
#include "WebEngineTestApplication.h"
#include "WorldFixture.h"
#include "app/MainWindow.h"
#include "base/Windows1251.h"
#include "blowgenerator/BlowGenerator.h"
#include "blowgenerator/BlowGeneratorButton.h"
#include "browser/Browser.h"
#include "gamesim/GameSim.h"
#include "gamesite/GameFrames.h"
#include "quickmagic/MagicTable.h"
#include "quickmagic/QuickMagic.h"
#include "support/EventLoopWait.h"
#include "support/RecordingErrorReport.h"
#include "support/TestFiles.h"
#include "support/WorldConfig.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

QString wornBy(const gamesim::GameSim &sim, const QString &nick)
{
    const gamesim::World world = sim.world();
    return world.players[world.playerIndex(nick)].wornSet;
}

// The clicks the fight form reports for `draw`, as "<group>=<value>", in the groups' order.
QStringList clicksOf(const BlowGenerator::Draw &draw)
{
    QStringList clicks;
    for (size_t group = 0; group < BlowGenerator::Groups.size(); ++group)
        clicks.append(BlowGenerator::Groups[group].toString() + u'=' +
                      QString::number(draw[group]));
    return clicks;
}

QStringList clicksOf(const QList<gamesim::FightClick> &reported)
{
    QStringList clicks;
    for (const gamesim::FightClick &click : reported)
        clicks.append(click.name + u'=' + click.value);
    return clicks;
}

} // namespace

class TestGameToolsWebEngine : public QObject, private WorldFixture {
    Q_OBJECT

public:
    explicit TestGameToolsWebEngine(const QString &storageDir) : WorldFixture(storageDir) {}

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void testMainPageFillsMagicTable();
    void testReadSetsAndPutOneOn();
    void testGeneratorChoosesOnTheFightPage();
    void testGeneratorLeavesAReshapedFormAlone();

private:
    void openFightPage();

    QByteArray m_host;
    std::unique_ptr<RecordingErrorReport> m_errors;
};

void TestGameToolsWebEngine::initTestCase()
{
    QVERIFY2(startWorld(), qPrintable(m_sim.error()));
    m_host = (u"capital."_s + m_sim.domain()).toLatin1();
    QVERIFY(writeConfig());
}

// Ann logs in with one click; the test starts once the game's page has loaded.
void TestGameToolsWebEngine::init()
{
    m_errors = std::make_unique<RecordingErrorReport>();
    logIn();
    QVERIFY(m_window);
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
    closeBrowsers();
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

void TestGameToolsWebEngine::openFightPage()
{
    m_sim.clearRecords();
    m_completed.clear();
    m_window->gameBrowser()->setLocation(GameFrames::mainGame(), u"/main.pl?fight=1"_s,
                                         ignoreFailure<std::monostate>);
    QVERIFY(waitUntil(
        [&] { return m_completed.contains(m_sim.cityUrl(u"capital"_s) + u"main.pl?fight=1"_s); }));
}

void TestGameToolsWebEngine::testGeneratorChoosesOnTheFightPage()
{
    openFightPage();
    if (QTest::currentTestFailed())
        return;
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

void TestGameToolsWebEngine::testGeneratorLeavesAReshapedFormAlone()
{
    openFightPage();
    if (QTest::currentTestFailed())
        return;

    // A seed whose first draw defends the head, the form's first element: once the page has
    // moved its submit button to the front, that is where the button stands.
    using Draw = BlowGenerator::Draw;
    const auto draws = [](quint32 seed) {
        QRandomGenerator random(seed);
        std::array<Draw, 2> made;
        for (Draw &draw : made) {
            for (int &value : draw)
                value = int(random.bounded(1, BlowGenerator::Zones + 1));
        }
        return made;
    };
    quint32 seed = 1;
    while (draws(seed)[0][0] != 1)
        ++seed;
    QRandomGenerator random(seed);
    Browser *game = m_window->gameBrowser();
    BlowGenerator generator(*game, random);

    // The page's script runs right after the generator's read of the form and before its
    // clicks: DOM calls run in the page in the order they were asked for.
    generator.generate();
    std::optional<DomStatus> reshaped;
    game->callFunction(GameFrames::mainGame(), u"moveSubmitFirst"_s, QString(),
                       [&](const DomStatus &status) { reshaped = status; });
    QVERIFY(waitUntil([&] { return reshaped.has_value(); }));
    QVERIFY2(reshaped->ok(), qPrintable(reshaped->error()));

    // Chosen again on the form as it is now, one radio of each group is clicked. Those are the
    // only clicks: the first choice clicked nothing in place of what had moved.
    generator.generate();
    QVERIFY(waitUntil([&] { return m_sim.fightClicks().size() >= 4; }));
    QStringList reported = clicksOf(m_sim.fightClicks());
    QStringList expected = clicksOf(draws(seed)[1]);
    std::sort(reported.begin(), reported.end());
    std::sort(expected.begin(), expected.end());
    QCOMPARE(reported, expected);
    QCOMPARE(m_sim.fightSubmissions(), QList<QString>());
    QVERIFY(!m_completed.join(u' ').contains(u"fight.pl"_s));
}

int main(int argc, char *argv[])
{
    WebEngineTestApplication app(argc, argv);
    TestGameToolsWebEngine test(app.storageDir());
    return QTest::qExec(&test, argc, argv);
}

#include "TestGameToolsWebEngine.moc"
