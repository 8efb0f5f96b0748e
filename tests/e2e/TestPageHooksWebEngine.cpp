// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main browser's page-load hooks on QtWebEngine over the local game world, where events and
// DOM answers come as late as the engine delivers them.
#include "WebEngineTestApplication.h"
#include "WorldFixture.h"
#include "browser/webengine/WebEngineBrowser.h"
#include "browser/webengine/WebEngineBrowserFactory.h"
#include "gamesim/GameSim.h"
#include "gamesite/GameEndpoints.h"
#include "gamesite/GameFrames.h"
#include "gamesite/GameSession.h"
#include "gamesite/PageHooks.h"
#include "gamesite/SiteSettings.h"
#include "support/EventLoopWait.h"
#include "support/RecordingErrorReport.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kTimeoutMs = 20000;
constexpr int kSends = 20;

// Runs one DOM call and waits for its answer.
template <typename T>
DomResult<T> await(const std::function<void(DomCallback<T>)> &call)
{
    const auto result = std::make_shared<std::optional<DomResult<T>>>();
    call([result](const DomResult<T> &answer) { *result = answer; });
    if (!waitUntil([&] { return result->has_value(); }, kTimeoutMs))
        return DomResult<T>::failure(u"no answer"_s);
    return **result;
}

} // namespace

class TestPageHooksWebEngine : public QObject, private WorldFixture {
    Q_OBJECT

public:
    explicit TestPageHooksWebEngine(const QString &storageDir) : WorldFixture(storageDir) {}

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void testFramePageHooks();
    void testChatLineKeptAcrossSends();

private:
    bool load(const QString &url);
    DomResult<QString> readInput(const QString &field);

    QTemporaryDir m_configDir;
    std::unique_ptr<GameEndpoints> m_endpoints;
    std::unique_ptr<WebEngineBrowser> m_gameBrowser;
    std::unique_ptr<RecordingErrorReport> m_report;
    GameSession m_session;
    std::unique_ptr<PageHooks> m_hooks;
};

bool TestPageHooksWebEngine::load(const QString &url)
{
    bool loaded = false;
    QObject context;
    connect(m_gameBrowser.get(), &Browser::documentComplete, &context,
            [&](const QString &completed) { loaded = loaded || completed == url; });
    m_gameBrowser->navigate(QUrl(url));
    return waitUntil([&] { return loaded; }, kTimeoutMs);
}

DomResult<QString> TestPageHooksWebEngine::readInput(const QString &field)
{
    return await<QString>([&](DomCallback<QString> done) {
        m_gameBrowser->readField(GameFrames::chatInput(), GameFrames::chatForm(), field, done);
    });
}

void TestPageHooksWebEngine::initTestCase()
{
    QVERIFY2(startWorld(), qPrintable(m_sim.error()));
    QVERIFY(m_configDir.isValid());
    TestFiles::writeAll(m_configDir.filePath(u"sites.ini"_s),
                        "[sites]\nGameDomain=" + m_sim.domain().toLatin1() + '\n');
    m_endpoints = std::make_unique<GameEndpoints>(SiteSettings::load(m_configDir.path() + u'/'));
    QCOMPARE(m_endpoints->gameDomain(), m_sim.domain());
}

void TestPageHooksWebEngine::init()
{
    m_gameBrowser.reset(m_factory->create());
    m_report = std::make_unique<RecordingErrorReport>();
    m_session.setCityServer({});
    m_hooks = std::make_unique<PageHooks>(*m_gameBrowser, *m_endpoints, m_session);
}

void TestPageHooksWebEngine::cleanup()
{
    m_hooks.reset();
    m_gameBrowser.reset();
    m_report.reset();
}

void TestPageHooksWebEngine::cleanupTestCase()
{
    closeBrowsers();
}

void TestPageHooksWebEngine::testFramePageHooks()
{
    gamesim::World world = m_sim.world();
    world.clr1 = u"ff8000"_s;
    m_sim.setWorld(world);
    QVERIFY(load(m_sim.cityUrl(u"capital"_s)));
    QCOMPARE(m_session.cityServer(), u"capital"_s);
    // Asked after the top page completed, so after the copy its frame page asked for.
    const DomResult<QString> clr2 = await<QString>([&](DomCallback<QString> done) {
        m_gameBrowser->readVariable(GameFrames::topPage(), GameFrames::clr2Variable(), done);
    });
    QVERIFY2(clr2.ok(), qPrintable(clr2.error()));
    QCOMPARE(clr2.value(), u"ff8000"_s);

    QVERIFY(load(m_sim.cityUrl(u"mooncity"_s)));
    QCOMPARE(m_session.cityServer(), u"mooncity"_s);
    QVERIFY(m_report->texts.isEmpty());
}

// The game's answer to a chat send empties the chat input from its own script, and on this
// engine it may well run before a read made on navigateComplete answers; the hooks take the
// input as it was at the commit itself. The player's line must be back in the input each time.
void TestPageHooksWebEngine::testChatLineKeptAcrossSends()
{
    QVERIFY(load(m_sim.cityUrl(u"capital"_s)));
    const DomResult<QString> sys = readInput(GameFrames::chatSysField());
    const DomResult<QString> om = readInput(GameFrames::chatOmField());
    const DomResult<QString> lid = readInput(GameFrames::chatLidField());
    QVERIFY2(sys.ok() && om.ok() && lid.ok(), qPrintable(sys.error() + om.error() + lid.error()));

    // What a read made on each send's navigateComplete finds: how often the answer was first.
    int emptiedFirst = 0;
    connect(m_gameBrowser.get(), &Browser::navigateComplete, m_hooks.get(),
            [&](const QString &url) {
                if (!url.contains(GameEndpoints::chatSendFragment()))
                    return;
                m_gameBrowser->readField(GameFrames::chatInput(), GameFrames::chatForm(),
                                         GameFrames::chatTextField(),
                                         [&](const DomResult<QString> &text) {
                                             if (text.ok() && text.value().isEmpty())
                                                 ++emptiedFirst;
                                         });
            });
    QString completed;
    connect(m_gameBrowser.get(), &Browser::documentComplete, m_hooks.get(),
            [&](const QString &url) { completed = url; });

    for (int i = 0; i < kSends; ++i) {
        const QString typed = u"привет, \"мир\" %1"_s.arg(i);
        const DomStatus written = await<std::monostate>([&](StatusCallback done) {
            m_gameBrowser->writeField(GameFrames::chatInput(), GameFrames::chatForm(),
                                      GameFrames::chatTextField(), typed, done);
        });
        QVERIFY2(written.ok(), qPrintable(written.error()));

        const QString line = u"ping%1"_s.arg(i);
        const QString send =
            m_endpoints->chatSendText(u"capital"_s, sys.value(), om.value(), lid.value(), line);
        completed.clear();
        m_gameBrowser->setLocation(GameFrames::chatSend(), send, [](const DomStatus &) {});
        QVERIFY(waitUntil([&] { return completed == send; }, kTimeoutMs));
        // The write back may wait for the hooks' read at the send's start; it is issued when
        // that read answers, so a second read of ours comes after it.
        (void)readInput(GameFrames::chatTextField());
        const DomResult<QString> shown = readInput(GameFrames::chatTextField());
        QVERIFY2(shown.ok(), qPrintable(shown.error()));
        QCOMPARE(shown.value(), typed);
        QCOMPARE(m_hooks->savedChatText(), typed);
    }
    QCOMPARE(m_sim.chatMessages().size(), kSends);
    QVERIFY(m_report->texts.isEmpty());
    qInfo("the answer had emptied the input before a read on navigateComplete in %d of %d sends",
          emptiedFirst, kSends);

    // Without the hooks the answer leaves the input empty: the line above came back through them.
    m_hooks.reset();
    const QString send = m_endpoints->chatSendText(u"capital"_s, sys.value(), om.value(),
                                                   lid.value(), u"unhooked"_s);
    QObject context;
    connect(m_gameBrowser.get(), &Browser::documentComplete, &context,
            [&](const QString &url) { completed = url; });
    completed.clear();
    m_gameBrowser->setLocation(GameFrames::chatSend(), send, [](const DomStatus &) {});
    QVERIFY(waitUntil([&] { return completed == send; }, kTimeoutMs));
    const DomResult<QString> left = readInput(GameFrames::chatTextField());
    QVERIFY2(left.ok(), qPrintable(left.error()));
    QCOMPARE(left.value(), QString());
}

int main(int argc, char *argv[])
{
    WebEngineTestApplication app(argc, argv);
    TestPageHooksWebEngine test(app.storageDir());
    return QTest::qExec(&test, argc, argv);
}

#include "TestPageHooksWebEngine.moc"
