// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the desktop's keyring costs the login command: the time from the click on the character
// menu's first entry to the moment the game browser starts the login post (its beforeNavigate
// for the post's address, where the program hands the post to the engine), with the demo
// character's password in the keyring against the same with the password in the settings file.
// The keyring is gnome-keyring on a private session bus; the window is given a DesktopKeyring,
// which moves the password there at its start. A window of its own for every login, the two
// kinds in turn, over QtWebEngine and the local game world; every login is checked to reach the
// game's top page. Goal: the keyring's median at most 50 ms more than the file's.
// Before them, once: the first keyring login of the process, libsecret's session still to open.
// Usage: bench-keyring-login [repetitions]   (30 of each)

#include "BenchFigure.h"
#include "BenchTiming.h"
#include "WebEngineTestApplication.h"
#include "app/MainWindow.h"
#include "browser/Browser.h"
#include "browser/webengine/WebEngineBrowserFactory.h"
#include "gamesim/GameSim.h"
#include "gamesite/GameEndpoints.h"
#include "gamesite/SiteSettings.h"
#include "keyring/DesktopKeyring.h"
#include "login/CharacterPasswords.h"
#include "login/CharacterRoster.h"
#include "settings/OptionsFile.h"
#include "settings/OptionsRecord.h"
#include "support/EventLoopWait.h"
#include "support/PrivateSessionBus.h"
#include "support/TestKeyring.h"
#include "support/WorldConfig.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

const WorldConfig::Character kDemo = WorldConfig::defaultCharacters().first();
constexpr int kLoginTimeoutMs = 20000;
constexpr int kMoveTimeoutMs = 10000;
// After the window is up (and the password moved): the start's own work done before the click.
constexpr int kSettleMs = 500;
constexpr double kGoalMs = 50;

enum class Place {
    Keyring,
    File,
};

struct Setup {
    gamesim::GameSim &sim;
    WebEngineBrowserFactory &browsers;
    DesktopKeyring &keyring;
    TestKeyring &testKeyring;
    QTextStream &out;
};

StoredCharacter demoCharacter()
{
    return {kDemo.login, kDemo.password, kDemo.city};
}

bool recordHoldsPassword(MainWindow &window)
{
    const std::optional<StoredCharacter> first =
        CharacterRoster::character(window.state().options, 0);
    return first && !first->password.isEmpty();
}

// The record of `configDir` without the demo character's password, and the password in the
// keyring, put there by another process (secret-tool): as the program finds them at a later
// start, this process's libsecret not yet used.
bool keepPasswordInKeyringOnly(const QString &configDir, TestKeyring &keyring)
{
    OptionsRecord options = OptionsRecord::defaults();
    if (!CharacterRoster::add(options, kDemo.login, kDemo.password, kDemo.city))
        return false;
    CharacterRoster::forgetPassword(options, 0);
    const quint8 key = SiteSettings::load(configDir).passwordKey();
    if (!OptionsFile::saveOptions(QDir(configDir).filePath(u"options.vtl"_s), options, key).ok())
        return false;
    const StoredCharacter demo = demoCharacter();
    return keyring.store(CharacterPasswords::itemLabel(demo),
                         {u"user"_s, CharacterPasswords::itemKey(demo), u"server"_s,
                          QString::fromLatin1(DesktopKeyring::Service), u"type"_s, u"plaintext"_s},
                         kDemo.password);
}

// Clicks the login entry and waits for the game's top page: the time from the click to the
// start of the login post, none when the top page did not load.
std::optional<double> timeLogin(MainWindow &window, const QString &configDir, const Setup &setup)
{
    const QUrl postUrl =
        GameEndpoints(SiteSettings::load(configDir)).loginPost(kDemo.login, {}, kDemo.city).url;
    const QString topUrl = setup.sim.cityUrl(kDemo.city);
    QElapsedTimer sinceClick;
    double postMs = -1;
    bool loaded = false;
    Browser *game = window.gameBrowser();
    const QMetaObject::Connection posting =
        QObject::connect(game, &Browser::beforeNavigate, [&](const QString &url, bool *) {
            if (postMs < 0 && QUrl(url) == postUrl)
                postMs = BenchTiming::milliseconds(sinceClick);
        });
    const QMetaObject::Connection loading =
        QObject::connect(game, &Browser::documentComplete, [&](const QString &url) {
            if (postMs >= 0 && url == topUrl)
                loaded = true;
        });
    auto *login = window.findChild<QAction *>(u"loginAction1"_s);
    sinceClick.start();
    login->trigger();
    // The check's period only bounds how soon the wait ends; the time is taken in the signal.
    waitUntil([&] { return loaded; }, kLoginTimeoutMs, 5);
    QObject::disconnect(posting);
    QObject::disconnect(loading);
    if (!loaded) {
        setup.out << (postMs < 0 ? "the login post did not leave" : "the top page did not load")
                  << (window.findChild<QDialog *>(u"passwordQuestion"_s)
                          ? " (the player was asked for the password)"
                          : "")
                  << Qt::endl;
        return std::nullopt;
    }
    return postMs;
}

// One login in a window of its own on a new configuration with the demo character. With the
// keyring, the window moves the record's password there first, unless `keyringOnly` put it
// there beforehand.
std::optional<double> loginInNewWindow(Place place, const Setup &setup, bool keyringOnly = false)
{
    const QTemporaryDir config;
    const QString configDir = config.path() + u"/config/"_s;
    if (!WorldConfig::write(configDir, setup.sim, {}, {kDemo}) ||
        (keyringOnly && !keepPasswordInKeyringOnly(configDir, setup.testKeyring))) {
        setup.out << "the configuration could not be written" << Qt::endl;
        return std::nullopt;
    }
    auto window = std::make_unique<MainWindow>(configDir, setup.browsers,
                                               place == Place::Keyring ? &setup.keyring : nullptr);
    window->show();
    if (place == Place::Keyring &&
        !waitUntil([&] { return !recordHoldsPassword(*window); }, kMoveTimeoutMs, 5)) {
        setup.out << "the password did not move to the keyring" << Qt::endl;
        return std::nullopt;
    }
    QTest::qWait(kSettleMs);
    const std::optional<double> postMs = timeLogin(*window, configDir, setup);
    window->close();
    window.reset();
    return postMs;
}

QString milliseconds(double value)
{
    return BenchFigure::number(value, 1) + u" ms"_s;
}

void printSpread(QTextStream &out, const char *name, const QList<double> &times)
{
    const auto [fastest, slowest] = std::minmax_element(times.begin(), times.end());
    out << name << ": median " << BenchTiming::median(times) << " ms, fastest " << *fastest
        << " ms, slowest " << *slowest << " ms" << Qt::endl;
}

} // namespace

int main(int argc, char *argv[])
{
    WebEngineTestApplication app(argc, argv);
    const int repetitions = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 30;
    QTextStream out(stdout);
    out.setRealNumberNotation(QTextStream::FixedNotation);
    out.setRealNumberPrecision(1);

    if (!TestKeyring::available()) {
        out << "gnome-keyring-daemon, secret-tool or dbus-daemon is missing: scripts/setup.sh "
               "installs them"
            << Qt::endl;
        return 1;
    }
    // Before any use of D-Bus in the process, the engine's included: one bus for its whole life.
    PrivateSessionBus bus;
    if (!bus.isRunning()) {
        out << "private session bus: " << bus.errorString() << Qt::endl;
        return 1;
    }
    TestKeyring testKeyring(bus);
    if (!testKeyring.isRunning() || !testKeyring.connectThisProcess()) {
        out << "keyring: " << testKeyring.errorString() << Qt::endl;
        return 1;
    }
    DesktopKeyring keyring;
    if (!keyring.available()) {
        out << "the keyring does not answer on the private bus" << Qt::endl;
        return 1;
    }

    gamesim::GameSim sim;
    if (!sim.start()) {
        out << "game world: " << sim.error() << Qt::endl;
        return 1;
    }
    WebEngineBrowserFactory browsers(app.storageDir());
    const Setup setup{sim, browsers, keyring, testKeyring, out};

    // The engine's first page and renderer, untimed, so that no kind pays for them.
    if (!loginInNewWindow(Place::File, setup)) {
        out << "warm-up login failed" << Qt::endl;
        return 1;
    }
    const std::optional<double> firstKeyring = loginInNewWindow(Place::Keyring, setup, true);
    if (!firstKeyring) {
        out << "first keyring login failed" << Qt::endl;
        return 1;
    }

    QList<double> inKeyring, inFile;
    for (int round = 0; round < repetitions; ++round) {
        const bool keyringFirst = round % 2 == 0;
        for (const Place place : {keyringFirst ? Place::Keyring : Place::File,
                                  keyringFirst ? Place::File : Place::Keyring}) {
            const std::optional<double> postMs = loginInNewWindow(place, setup);
            if (!postMs) {
                out << "round " << round << (place == Place::Keyring ? " (keyring)" : " (file)")
                    << ": the login failed" << Qt::endl;
                return 1;
            }
            (place == Place::Keyring ? inKeyring : inFile).append(*postMs);
        }
    }

    const double keyringMs = BenchTiming::median(inKeyring);
    const double fileMs = BenchTiming::median(inFile);
    out << "login command to the login post leaving, " << repetitions
        << " logins of each kind, each in a new window:" << Qt::endl;
    printSpread(out, "password in the keyring", inKeyring);
    printSpread(out, "password in the file", inFile);
    out << "difference of the medians " << keyringMs - fileMs
        << " ms; the process's first keyring login (libsecret's session opened then) "
        << *firstKeyring << " ms" << Qt::endl;
    const bool met = keyringMs <= fileMs + kGoalMs;
    BenchFigure::print(out, u"login command to post: password in keyring / in file"_s,
                       milliseconds(keyringMs), milliseconds(fileMs),
                       fileMs > 0 ? keyringMs / fileMs : 0, u"<= file + 50 ms"_s,
                       BenchFigure::met(met));
    return met ? 0 : 1;
}
