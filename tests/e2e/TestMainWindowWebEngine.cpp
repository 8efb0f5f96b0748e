// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window over QtWebEngine and the local game world: the menu's one-click login, and
// what the page hooks and the toolbar then do with the game's pages.
#include "WebEngineTestApplication.h"
#include "WorldFixture.h"
#include "app/MainWindow.h"
#include "browser/Browser.h"
#include "gamesim/GameSim.h"
#include "gamesite/GameFrames.h"
#include "support/EventLoopWait.h"
#include "support/RecordingErrorReport.h"
#include "support/WorldConfig.h"

#include <QAction>
#include <QProgressBar>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

qsizetype countStartingWith(const QList<QByteArray> &targets, const QByteArray &start)
{
    return std::count_if(targets.cbegin(), targets.cend(),
                         [&](const QByteArray &target) { return target.startsWith(start); });
}

} // namespace

class TestMainWindowWebEngine : public QObject, private WorldFixture {
    Q_OBJECT

public:
    explicit TestMainWindowWebEngine(const QString &storageDir) : WorldFixture(storageDir) {}

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void testOneClickLoginShowsTheGame();
};

void TestMainWindowWebEngine::initTestCase()
{
    QVERIFY2(startWorld(), qPrintable(m_sim.error()));
    // A character of the world's default cast on a city that is not the first, after Ann.
    QVERIFY(
        writeConfig("SupportSite=" + m_sim.siteUrl(u"support"_s).toLatin1() + "\n",
                    {{u"Ann"_s, u"ann1"_s, u"capital"_s}, {u"Bob"_s, u"bob1"_s, u"sandcity"_s}}));
}

void TestMainWindowWebEngine::cleanupTestCase()
{
    closeBrowsers();
}

void TestMainWindowWebEngine::testOneClickLoginShowsTheGame()
{
    RecordingErrorReport errors;
    MainWindow window(configDir(), *m_factory);
    window.show();
    Browser *gameBrowser = window.gameBrowser();
    const QString city = m_sim.cityUrl(u"sandcity"_s);
    const QByteArray host = (u"sandcity."_s + m_sim.domain()).toLatin1();
    QStringList completed;
    connect(gameBrowser, &Browser::documentComplete, this,
            [&](const QString &url) { completed.append(url); });

    auto *entry = window.findChild<QAction *>(u"loginAction2"_s);
    QVERIFY(entry && entry->isVisible());
    QCOMPARE(entry->text(), u"Bob"_s);
    entry->trigger();
    QVERIFY(waitUntil([&] { return completed.contains(city); }));

    // The login reached Bob's own city server, and the game's frames were taken in.
    QCOMPARE(countStartingWith(WorldConfig::targetsOn(m_sim, host), "/enter.pl"), 1);
    QCOMPARE(window.session().characterSlot(), 1);
    QCOMPARE(window.session().cityServer(), u"sandcity"_s);
    // The load's end is told just after the top page's document-complete.
    auto *progress = window.findChild<QProgressBar *>(u"loadProgress"_s);
    QVERIFY(waitUntil([&] { return progress->value() == 100; }));
    QString clr2;
    gameBrowser->readVariable(GameFrames::topPage(), GameFrames::clr2Variable(),
                              [&](const DomResult<QString> &result) { clr2 = result.value(); });
    QVERIFY(waitUntil([&] { return !clr2.isEmpty(); }));
    QCOMPARE(clr2, m_sim.world().clr1);
    const QByteArray support = m_sim.siteUrl(u"support"_s).mid(7).toLatin1();
    // (Chromium asks that host for its icon too.)
    QVERIFY(waitUntil([&] {
        return countStartingWith(WorldConfig::targetsOn(m_sim, support),
                                 "/Vatrel/vtl_version.html") == 1;
    }));

    // "Обновить" loads the main game frame again, and nothing else.
    const qsizetype before = WorldConfig::targetsOn(m_sim, host).size();
    completed.clear();
    window.findChild<QToolButton *>(u"reloadButton"_s)->click();
    QVERIFY(waitUntil([&] { return !completed.isEmpty(); }));
    // The main page, its picture and its script; no other frame and not the top page.
    const QList<QByteArray> after = WorldConfig::targetsOn(m_sim, host).mid(before);
    QCOMPARE(countStartingWith(after, "/main.pl?rnd="), 1);
    for (const QByteArray &target : after) {
        QVERIFY2(target.startsWith("/main.pl?rnd=") || target.startsWith("/i/") ||
                     target.startsWith("/js/") || target == "/favicon.ico",
                 target.constData());
    }
    QCOMPARE(completed.size(), 1);
    QVERIFY(errors.texts.isEmpty());
    window.close();
}

int main(int argc, char *argv[])
{
    WebEngineTestApplication app(argc, argv);
    TestMainWindowWebEngine test(app.storageDir());
    return QTest::qExec(&test, argc, argv);
}

#include "TestMainWindowWebEngine.moc"
