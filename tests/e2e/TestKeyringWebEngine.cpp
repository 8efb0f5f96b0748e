// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The characters' passwords in a real desktop keyring (gnome-keyring on a private session bus,
// reached through QtKeychain), with the main window over QtWebEngine and the local game world:
// a password goes to the keyring and leaves the settings file, the next start logs in with it,
// and a locked keyring makes the program ask the player rather than post an empty password.
// Nothing here prints a password: they are compared only.
#include "CharacterManagerInput.h"
#include "StandardErrorCapture.h"
#include "WebEngineTestApplication.h"
#include "WorldFixture.h"
#include "app/MainWindow.h"
#include "base/Windows1251.h"
#include "browser/Browser.h"
#include "gamesim/FormQuery.h"
#include "gamesim/GameSim.h"
#include "gamesite/SiteSettings.h"
#include "keyring/DesktopKeyring.h"
#include "login/CharacterRoster.h"
#include "support/EventLoopWait.h"
#include "support/PrivateSessionBus.h"
#include "support/RecordingErrorReport.h"
#include "support/TestFiles.h"
#include "support/TestKeyring.h"
#include "support/WorldConfig.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

using Character = WorldConfig::Character;

// Cyrillic, kept by the file in windows-1251; "&", "+" and "%" would change in a body sent
// without escaping.
const Character kHealer{u"Ведунья"_s, u"зелье Ёё & мята+1%"_s, u"sandcity"_s};
const Character kGuard{u"Страж"_s, u"щит & меч+1 %"_s, u"mooncity"_s};
const Character kForester{u"Лесник"_s, u"сова и ёж 42"_s, u"capital"_s};
const Character kAnn{u"Ann"_s, u"ann1"_s, u"capital"_s};

// What a locked keyring's read gives: QtKeychain finds no item in a locked collection.
const QString kNothingFromKeyring =
    u"Связка ключей не дала пароль этого персонажа: его там нет, или она заперта."_s;

// The keyring's item of a character, found as secret-tool finds it.
QStringList itemOf(const Character &character)
{
    return {u"user"_s, character.login + u'@' + character.city, u"server"_s,
            QString::fromLatin1(DesktopKeyring::Service)};
}

QByteArray scrambled(const QString &password, quint8 key)
{
    QByteArray bytes = Windows1251::encode(password);
    for (char &byte : bytes)
        byte = char(quint8(byte) ^ key);
    return bytes;
}

// Whether the file holds the password, in the clear or scrambled as the record keeps it.
bool fileHolds(const QByteArray &file, const QString &password, quint8 key)
{
    return file.contains(Windows1251::encode(password)) || file.contains(scrambled(password, key));
}

// Whether text written to stderr or the log holds the password in any form a program would
// write it in.
bool outputHolds(const QByteArray &output, const QString &password)
{
    return output.contains(password.toUtf8()) || output.contains(Windows1251::encode(password)) ||
           output.contains(gamesim::FormQuery::encode(password));
}

// The id of the bus a connection reaches.
QString busId(const QDBusConnection &connection)
{
    const QDBusMessage reply = connection.interface()->call(u"GetId"_s);
    return reply.arguments().isEmpty() ? QString() : reply.arguments().first().toString();
}

// The program as main() builds it: the desktop's keyring, then the window over it.
struct Program {
    Program(const QString &configDir, BrowserFactory &browsers)
        : window(configDir, browsers, &keyring)
    {
        window.show();
    }

    DesktopKeyring keyring;
    MainWindow window;
};

} // namespace

class TestKeyringWebEngine : public QObject, private WorldFixture {
    Q_OBJECT

public:
    explicit TestKeyringWebEngine(const QString &storageDir) : WorldFixture(storageDir) {}

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void testAddedCharacterGoesToKeyring();
    void testOlderFileMovesToKeyringAtStart();
    void testLockedKeyringAsksThePlayer();

private:
    std::unique_ptr<Program> start() const
    {
        return std::make_unique<Program>(configDir(), *m_factory);
    }
    // Whether the window's record holds no password of `character` (gone to the keyring).
    static bool recordForgot(MainWindow &window, const Character &character);
    // Does `step`, then waits until the game's top page of `city` has loaded in the window.
    bool topPageLoads(MainWindow &window, const QString &city,
                      const std::function<void()> &step) const;
    // Logs in the menu's entry `entry`, which must show `character`.
    bool logInFromMenu(MainWindow &window, int entry, const Character &character) const;
    // The logins the world received, as the game decodes the form: login and password.
    QList<std::pair<QString, QString>> loginPosts() const;
    QByteArray optionsFile() const { return TestFiles::readAll(configDir() + u"options.vtl"_s); }
    quint8 passwordKey() const { return SiteSettings::load(configDir()).passwordKey(); }
    // Ends the capture of stderr: whether it holds none of `characters`' passwords. What it
    // holds is written to stderr then, and only then.
    bool stderrHoldsNoPassword(const QList<Character> &characters);

    std::unique_ptr<PrivateSessionBus> m_bus; // one for the process: libsecret keeps its first
    std::unique_ptr<TestKeyring> m_keyring;
    std::unique_ptr<StandardErrorCapture> m_stderr;
};

void TestKeyringWebEngine::initTestCase()
{
    if (!TestKeyring::available())
        QSKIP("gnome-keyring-daemon, secret-tool or dbus-daemon is not installed "
              "(scripts/setup.sh installs them)");
    m_bus = std::make_unique<PrivateSessionBus>();
    QVERIFY2(m_bus->isRunning(), qPrintable(m_bus->errorString()));
    // Before the engine starts, so that nothing of this process reaches the desktop's own bus.
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus->address().toUtf8());
    // The program's session bus is this one, not a desktop's with the user's own keyring.
    QCOMPARE(busId(QDBusConnection::sessionBus()), busId(m_bus->connection()));
    QVERIFY2(startWorld(), qPrintable(m_sim.error()));
}

void TestKeyringWebEngine::cleanupTestCase()
{
    closeBrowsers();
    m_bus.reset();
}

void TestKeyringWebEngine::init()
{
    // Each test starts from an empty keyring, a world that knows the characters, and a
    // configuration of its own.
    m_keyring = std::make_unique<TestKeyring>(*m_bus);
    QVERIFY2(m_keyring->isRunning(), qPrintable(m_keyring->errorString()));
    QVERIFY2(m_keyring->connectThisProcess(), qPrintable(m_keyring->errorString()));
    gamesim::World world = gamesim::World::defaults();
    for (const Character &character : {kHealer, kGuard, kForester})
        world.players.append(
            {character.login, character.password, character.city, 5, u"7"_s, QString()});
    m_sim.setWorld(world);
    m_sim.clearRequests();
    QDir(configDir()).removeRecursively();
    m_stderr = std::make_unique<StandardErrorCapture>();
    QVERIFY2(m_stderr->isCapturing(), qPrintable(m_stderr->errorString()));
}

void TestKeyringWebEngine::cleanup()
{
    // A test that failed before its own check: its output is shown unless it holds a password.
    if (m_stderr && !stderrHoldsNoPassword({kHealer, kGuard, kForester, kAnn}))
        std::fputs("(this test's stderr is not shown: it holds a password)\n", stderr);
    m_keyring.reset();
}

bool TestKeyringWebEngine::recordForgot(MainWindow &window, const Character &character)
{
    const std::optional<int> slot =
        CharacterRoster::findSlot(window.state().options, character.login, character.city);
    return slot && CharacterRoster::character(window.state().options, *slot)->password.isEmpty();
}

bool TestKeyringWebEngine::topPageLoads(MainWindow &window, const QString &city,
                                        const std::function<void()> &step) const
{
    const QString top = m_sim.cityUrl(city);
    bool loaded = false;
    const QMetaObject::Connection watching =
        connect(window.gameBrowser(), &Browser::documentComplete, this,
                [&](const QString &url) { loaded = loaded || url == top; });
    step();
    const bool done = waitUntil([&] { return loaded; });
    disconnect(watching);
    return done;
}

bool TestKeyringWebEngine::logInFromMenu(MainWindow &window, int entry,
                                         const Character &character) const
{
    auto *action = window.findChild<QAction *>(u"loginAction%1"_s.arg(entry));
    if (!action || !action->isVisible() || action->text() != character.login)
        return false;
    return topPageLoads(window, character.city, [action] { action->trigger(); });
}

QList<std::pair<QString, QString>> TestKeyringWebEngine::loginPosts() const
{
    QList<std::pair<QString, QString>> posts;
    for (const gamesim::RecordedRequest &request : m_sim.requests()) {
        if (request.target.startsWith("/enter.pl")) {
            const gamesim::FormQuery form(request.body);
            posts.append({form.value("login"), form.value("psw")});
        }
    }
    return posts;
}

bool TestKeyringWebEngine::stderrHoldsNoPassword(const QList<Character> &characters)
{
    if (!m_stderr)
        return true;
    const QByteArray output = m_stderr->finish();
    const bool clean =
        std::none_of(characters.cbegin(), characters.cend(),
                     [&](const Character &c) { return outputHolds(output, c.password); });
    if (clean)
        m_stderr->passOn();
    m_stderr.reset();
    return clean;
}

// The player adds a character in "Персонажи": its password goes to the keyring under the
// character's name, the file keeps none of it, and the next start logs in with it.
void TestKeyringWebEngine::testAddedCharacterGoesToKeyring()
{
    RecordingErrorReport errors;
    QVERIFY(WorldConfig::write(configDir(), m_sim, {}, {}));
    {
        const std::unique_ptr<Program> program = start();
        MainWindow &window = program->window;
        QVERIFY(program->keyring.available());
        QVERIFY2(addCharacterByHand(window, kHealer.login, kHealer.password, kHealer.city),
                 "the character manager did not take the character as typed");
        QCOMPARE(window.findChild<QListWidget *>(u"characterList"_s)->count(), 1);

        QVERIFY2(waitUntil([&] { return recordForgot(window, kHealer); }),
                 "the password stayed in the record");
        QVERIFY2(m_keyring->lookup(itemOf(kHealer)) == kHealer.password,
                 "the keyring holds no item, or another password, under the character's name");
        QCOMPARE(m_keyring->label(itemOf(kHealer)),
                 std::optional<QString>(u"Vatrel: Ведунья (sandcity)"_s));
        QVERIFY(window.close());
    }
    const QByteArray file = optionsFile();
    QVERIFY2(!fileHolds(file, kHealer.password, passwordKey()), "the file kept the password");
    QVERIFY(file.contains(Windows1251::encode(kHealer.login)));

    // The next start: the login reads the keyring, and the world receives the password.
    const std::unique_ptr<Program> program = start();
    QVERIFY(logInFromMenu(program->window, 1, kHealer));
    const QList<std::pair<QString, QString>> posts = loginPosts();
    QCOMPARE(posts.size(), 1);
    QCOMPARE(posts[0].first, kHealer.login);
    QVERIFY2(posts[0].second == kHealer.password, "the world received another password");
    QCOMPARE(program->window.session().cityServer(), kHealer.city);
    QVERIFY(program->window.close());
    QVERIFY2(errors.texts.isEmpty(), qPrintable(errors.texts.join(u'\n')));
    QVERIFY2(stderrHoldsNoPassword({kHealer}), "a password was written to stderr or the log");
}

// A file of the older rule, every password scrambled in it, is moved to the keyring at start;
// the settings say so, and the logins read the keyring from then on.
void TestKeyringWebEngine::testOlderFileMovesToKeyringAtStart()
{
    RecordingErrorReport errors;
    QVERIFY(WorldConfig::write(configDir(), m_sim, {}, {kAnn, kGuard}));
    const QByteArray before = optionsFile();
    for (const Character &character : {kAnn, kGuard})
        QVERIFY(before.contains(scrambled(character.password, passwordKey())));
    {
        const std::unique_ptr<Program> program = start();
        MainWindow &window = program->window;
        QVERIFY2(
            waitUntil([&] { return recordForgot(window, kAnn) && recordForgot(window, kGuard); }),
            "a password stayed in the record");
        for (const Character &character : {kAnn, kGuard}) {
            QVERIFY2(m_keyring->lookup(itemOf(character)) == character.password,
                     qPrintable(character.login + u": not in the keyring as it was in the file"_s));
            QCOMPARE(
                m_keyring->label(itemOf(character)),
                std::optional<QString>(u"Vatrel: %1 (%2)"_s.arg(character.login, character.city)));
        }
        window.findChild<QAction *>(u"settingsAction"_s)->trigger();
        auto *place = window.findChild<QLabel *>(u"passwordPlace"_s);
        QVERIFY(place && place->isVisible());
        QCOMPARE(place->text(), u"Пароли хранятся в связке ключей."_s);
        auto *keep = window.findChild<QCheckBox *>(u"keepPasswordsInKeyring"_s);
        QVERIFY(keep->isChecked() && keep->isEnabled());
        QVERIFY(window.close());
    }
    const QByteArray after = optionsFile();
    for (const Character &character : {kAnn, kGuard}) {
        QVERIFY2(!fileHolds(after, character.password, passwordKey()),
                 qPrintable(character.login + u": the file kept the password"_s));
    }
    QCOMPARE(after.size(), before.size());

    const std::unique_ptr<Program> program = start();
    QVERIFY(logInFromMenu(program->window, 2, kGuard));
    const QList<std::pair<QString, QString>> posts = loginPosts();
    QCOMPARE(posts.size(), 1);
    QCOMPARE(posts[0].first, kGuard.login);
    QVERIFY2(posts[0].second == kGuard.password, "the world received another password");
    QVERIFY(program->window.close());
    QVERIFY2(errors.texts.isEmpty(), qPrintable(errors.texts.join(u'\n')));
    QVERIFY2(stderrHoldsNoPassword({kAnn, kGuard}), "a password was written to stderr or the log");
}

// The keyring locked after the password went there: the login posts nothing, not even an empty
// password, and asks the player; the typed password logs in. The keyring does not take it
// while locked, so the file keeps it until the keyring, unlocked, takes it at the next start.
void TestKeyringWebEngine::testLockedKeyringAsksThePlayer()
{
    RecordingErrorReport errors;
    QVERIFY(WorldConfig::write(configDir(), m_sim, {}, {kForester}));
    {
        const std::unique_ptr<Program> program = start();
        QVERIFY2(waitUntil([&] { return recordForgot(program->window, kForester); }),
                 "the password stayed in the record");
        QVERIFY(program->window.close());
    }
    QVERIFY(m_keyring->lock());

    {
        const std::unique_ptr<Program> program = start();
        MainWindow &window = program->window;
        window.findChild<QAction *>(u"loginAction1"_s)->trigger();
        QVERIFY(waitUntil([&] {
            const auto *question = window.findChild<QDialog *>(u"passwordQuestion"_s);
            return question && question->isVisible();
        }));
        auto *question = window.findChild<QDialog *>(u"passwordQuestion"_s);
        QCOMPARE(question->findChild<QLabel *>(u"passwordQuestionWhy"_s)->text(),
                 kNothingFromKeyring);
        // Whatever was to be posted has had the time to reach the world.
        QTest::qWait(500);
        QVERIFY2(loginPosts().isEmpty(), "a login was posted without the password");
        QCOMPARE(window.session().characterSlot(), -1);

        auto *password = question->findChild<QLineEdit *>(u"passwordQuestionPassword"_s);
        for (const QChar c : kForester.password)
            QTest::sendKeyEvent(QTest::Click, password, Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
        QVERIFY(question->findChild<QCheckBox *>(u"passwordQuestionKeep"_s)->isChecked());
        auto *logIn = question->findChild<QPushButton *>(u"passwordQuestionLogIn"_s);
        QVERIFY(topPageLoads(window, kForester.city,
                             [logIn] { QTest::mouseClick(logIn, Qt::LeftButton); }));
        const QList<std::pair<QString, QString>> posts = loginPosts();
        QCOMPARE(posts.size(), 1);
        QCOMPARE(posts[0].first, kForester.login);
        QVERIFY2(posts[0].second == kForester.password, "the world received another password");
        QCOMPARE(window.session().characterSlot(), 0);
        QVERIFY(window.close());
    }
    QVERIFY2(optionsFile().contains(scrambled(kForester.password, passwordKey())),
             "the password the player chose to keep was kept nowhere");

    QVERIFY(m_keyring->unlock());
    {
        const std::unique_ptr<Program> program = start();
        QVERIFY2(waitUntil([&] { return recordForgot(program->window, kForester); }),
                 "the password stayed in the record with the keyring unlocked");
        QVERIFY(program->window.close());
    }
    QVERIFY2(!fileHolds(optionsFile(), kForester.password, passwordKey()),
             "the file kept the password");
    QVERIFY2(m_keyring->lookup(itemOf(kForester)) == kForester.password,
             "the keyring lost the password");
    QVERIFY2(errors.texts.isEmpty(), qPrintable(errors.texts.join(u'\n')));
    QVERIFY2(stderrHoldsNoPassword({kForester}), "a password was written to stderr or the log");
}

int main(int argc, char *argv[])
{
    WebEngineTestApplication app(argc, argv);
    TestKeyringWebEngine test(app.storageDir());
    return QTest::qExec(&test, argc, argv);
}

#include "TestKeyringWebEngine.moc"
