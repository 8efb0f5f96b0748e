// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WorldFixture.h"

#include "LoggedInWindow.h"
#include "browser/Browser.h"

using namespace Qt::Literals::StringLiterals;

WorldFixture::WorldFixture(const QString &storageDir, const gamesim::World &world)
    : m_sim(world), m_storageDir(storageDir)
{}

bool WorldFixture::startWorld()
{
    if (!m_sim.start())
        return false;
    m_factory = std::make_unique<WebEngineBrowserFactory>(m_storageDir);
    return true;
}

bool WorldFixture::writeConfig(const QByteArray &moreSites, const QList<Character> &characters)
{
    return m_config.isValid() && WorldConfig::write(configDir(), m_sim, moreSites, characters);
}

std::unique_ptr<MainWindow> WorldFixture::loggedInWindow(int timeoutMs)
{
    return openLoggedIn(configDir(), *m_factory, m_sim.cityUrl(u"capital"_s), timeoutMs);
}

void WorldFixture::logIn(int timeoutMs)
{
    m_window = loggedInWindow(timeoutMs);
    m_completed.clear();
    if (m_window) {
        QObject::connect(m_window->gameBrowser(), &Browser::documentComplete, m_window.get(),
                         [this](const QString &url) { m_completed.append(url); });
    }
}

void WorldFixture::closeBrowsers()
{
    m_window.reset();
    m_factory.reset();
}
