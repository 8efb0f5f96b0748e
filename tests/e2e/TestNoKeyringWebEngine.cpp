// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window over QtWebEngine and the local game world on a desktop without a keyring: a
// session bus on which none runs ("bus"), or no session bus at all ("nobus"). The settings file
// keeps the passwords as it always did, byte for byte, the settings say so, and the logins
// reach the world. Nothing here prints a password: they are compared only.
#include "CharacterManagerInput.h"
#include "WebEngineTestApplication.h"
#include "WorldFixture.h"
#include "app/MainWindow.h"
#include "browser/Browser.h"
#include "gamesim/FormQuery.h"
#include "gamesim/GameSim.h"
#include "keyring/DesktopKeyring.h"
#include "settings/PasswordPlaceFile.h"
#include "support/EventLoopWait.h"
#include "support/PrivateSessionBus.h"
#include "support/RecordingErrorReport.h"
#include "support/TestFiles.h"
#include "support/WorldConfig.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

using Character = WorldConfig::Character;

const Character kAnn{u"Ann"_s, u"ann1"_s, u"capital"_s};
// Cyrillic, kept by the file in windows-1251; "&", "+" and "%" would change in a body sent
// without escaping.
const Character kHealer{u"Ведунья"_s, u"зелье Ёё & мята+1%"_s, u"sandcity"_s};

// The id of the bus a connection reaches.
QString busId(const QDBusConnection &connection)
{
    const QDBusMessage reply = connection.interface()->call(u"GetId"_s);
    return reply.arguments().isEmpty() ? QString() : reply.arguments().first().toString();
}

} // namespace

class TestNoKeyringWebEngine : public QObject, private WorldFixture {
    Q_OBJECT

public:
    TestNoKeyringWebEngine(const QString &storageDir, bool noBus)
        : WorldFixture(storageDir), m_noBus(noBus)
    {}

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void testPasswordsStayInTheFile();

private:
    bool m_noBus;
    std::unique_ptr<PrivateSessionBus> m_bus;
};

void TestNoKeyringWebEngine::initTestCase()
{
    if (m_noBus) {
        // main() took the bus's address away before anything could use it.
        QVERIFY2(!QDBusConnection::sessionBus().isConnected(),
                 "a session bus was found although none was given");
    } else {
        if (!PrivateSessionBus::available())
            QSKIP("dbus-daemon is not installed (scripts/setup.sh installs it)");
        m_bus = std::make_unique<PrivateSessionBus>();
        QVERIFY2(m_bus->isRunning(), qPrintable(m_bus->errorString()));
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus->address().toUtf8());
        // The program's session bus is this one, not a desktop's.
        QCOMPARE(busId(QDBusConnection::sessionBus()), busId(m_bus->connection()));
    }
    QVERIFY2(startWorld(), qPrintable(m_sim.error()));
    gamesim::World world = gamesim::World::defaults();
    world.players.append({kHealer.login, kHealer.password, kHealer.city, 5, u"7"_s, QString()});
    m_sim.setWorld(world);
    QVERIFY(writeConfig({}, {kAnn}));
}

void TestNoKeyringWebEngine::cleanupTestCase()
{
    closeBrowsers();
    m_bus.reset();
}

// The player adds a character and logs it in: the file holds both passwords scrambled, exactly
// as the older rule wrote them, and nothing asks for a keyring.
void TestNoKeyringWebEngine::testPasswordsStayInTheFile()
{
    RecordingErrorReport errors;
    // What the file holds with both characters under the file rule.
    const QTemporaryDir expectedDir;
    QVERIFY(expectedDir.isValid());
    QVERIFY(WorldConfig::write(expectedDir.path() + u"/"_s, m_sim, {}, {kAnn, kHealer}));
    const QByteArray expected = TestFiles::readAll(expectedDir.filePath(u"options.vtl"_s));
    {
        DesktopKeyring keyring;
        MainWindow window(configDir(), *m_factory, &keyring);
        window.show();
        QVERIFY(!keyring.available());

        window.findChild<QAction *>(u"settingsAction"_s)->trigger();
        auto *place = window.findChild<QLabel *>(u"passwordPlace"_s);
        QVERIFY(place && place->isVisible());
        QCOMPARE(place->text(), u"Связки ключей нет: пароли хранятся в файле настроек."_s);
        auto *keep = window.findChild<QCheckBox *>(u"keepPasswordsInKeyring"_s);
        QVERIFY(!keep->isChecked());
        QVERIFY(!keep->isEnabled());

        QVERIFY2(addCharacterByHand(window, kHealer.login, kHealer.password, kHealer.city),
                 "the character manager did not take the character as typed");

        auto *entry = window.findChild<QAction *>(u"loginAction2"_s);
        QVERIFY(entry && entry->isVisible());
        QCOMPARE(entry->text(), kHealer.login);
        const QString top = m_sim.cityUrl(kHealer.city);
        bool loaded = false;
        connect(window.gameBrowser(), &Browser::documentComplete, &window,
                [&](const QString &url) { loaded = loaded || url == top; });
        m_sim.clearRequests();
        entry->trigger();
        QVERIFY(waitUntil([&] { return loaded; }));
        QList<gamesim::RecordedRequest> posts = m_sim.requests();
        posts.removeIf(
            [](const gamesim::RecordedRequest &r) { return !r.target.startsWith("/enter.pl"); });
        QCOMPARE(posts.size(), 1);
        const gamesim::FormQuery form(posts[0].body);
        QCOMPARE(form.value("login"), kHealer.login);
        QVERIFY2(form.value("psw") == kHealer.password, "the world received another password");
        QVERIFY(window.close());
    }
    // Compared, never printed: the file holds the scrambled passwords.
    QVERIFY2(TestFiles::readAll(configDir() + u"options.vtl"_s) == expected,
             "the settings file differs from what the file rule writes");
    QVERIFY(!QFile::exists(configDir() + PasswordPlaceFile::fileName()));
    QVERIFY2(errors.texts.isEmpty(), qPrintable(errors.texts.join(u'\n')));
}

int main(int argc, char *argv[])
{
    // "bus": a session bus on which no keyring runs (the default); "nobus": none at all.
    const bool noBus = argc > 1 && std::strcmp(argv[1], "nobus") == 0;
    if (argc > 1 && (noBus || std::strcmp(argv[1], "bus") == 0)) {
        for (int i = 1; i + 1 < argc; ++i)
            argv[i] = argv[i + 1];
        --argc;
    }
    // Without an address, a D-Bus client looks for the session bus in XDG_RUNTIME_DIR and asks
    // the X display for one: an empty folder of the test's own and no display find none, not
    // the desktop's.
    const QTemporaryDir runtimeDir;
    if (noBus) {
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        qunsetenv("DISPLAY");
        qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toUtf8());
    }
    WebEngineTestApplication app(argc, argv);
    TestNoKeyringWebEngine test(app.storageDir(), noBus);
    return QTest::qExec(&test, argc, argv);
}

#include "TestNoKeyringWebEngine.moc"
