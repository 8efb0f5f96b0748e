// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/MainWindow.h"
#include "browser/webengine/WebEngineBrowserFactory.h"
#include "gamesim/GameSim.h"
#include "support/WorldConfig.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// The local game world, a configuration directory for the main window against it, and the
// browser factory of one QtWebEngine profile: what the end-to-end tests start from. A test class
// derives from it, calls startWorld() (and writeConfig() when it opens the main window) from
// initTestCase(), logs in where its steps need the game, and calls closeBrowsers() from
// cleanupTestCase().
class WorldFixture {
public:
    using Character = WorldConfig::Character;

    // `storageDir` holds the browser profile (WebEngineTestApplication::storageDir()); the world
    // is `world` until a test sets another.
    explicit WorldFixture(const QString &storageDir,
                          const gamesim::World &world = gamesim::World::defaults());

    // Starts the world on a free port and creates the browser factory. False when the world did
    // not start: m_sim.error() tells why.
    bool startWorld();
    // Writes the configuration directory against the started world (WorldConfig::write):
    // "sites.ini" with `moreSites`, "options.vtl" with `characters` in the menu.
    bool writeConfig(const QByteArray &moreSites = {},
                     const QList<Character> &characters = WorldConfig::defaultCharacters());
    QString configDir() const { return m_config.path() + QStringLiteral("/config/"); }
    // A main window on the configuration directory, shown, with the menu's first character
    // logged in by one click: returned once the capital's top page has loaded, null when it did
    // not within `timeoutMs`.
    std::unique_ptr<MainWindow> loggedInWindow(int timeoutMs = 20000);
    // Logs in as loggedInWindow() does, into m_window; from then on m_completed lists the
    // addresses of the documents that the window's game browser completes.
    void logIn(int timeoutMs = 20000);
    // Deletes m_window, then the factory and its profile, whose pages must all have gone first.
    void closeBrowsers();

    QTemporaryDir m_config;
    gamesim::GameSim m_sim;
    std::unique_ptr<WebEngineBrowserFactory> m_factory;
    std::unique_ptr<MainWindow> m_window; // logged in by logIn()
    QStringList m_completed;              // documentComplete of its game browser since then

private:
    QString m_storageDir;
};
