// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WebEngineWorld.h"

#include "browser/webengine/WebEngineBrowser.h"
#include "browser/webengine/WebEngineBrowserFactory.h"

using namespace Qt::Literals::StringLiterals;

WebEngineWorld::WebEngineWorld(const QString &storageDir)
    : m_started(m_sim.start()), m_factory(std::make_unique<WebEngineBrowserFactory>(storageDir)),
      m_browser(m_factory->create()), m_second(m_factory->create())
{}

WebEngineWorld::~WebEngineWorld()
{
    // Pages go before the profile that holds them.
    m_second.reset();
    m_browser.reset();
    m_factory.reset();
}

Browser *WebEngineWorld::browser()
{
    return m_browser.get();
}

Browser *WebEngineWorld::second()
{
    return m_second.get();
}

QString WebEngineWorld::topUrl() const
{
    return m_sim.cityUrl(u"capital"_s);
}

QString WebEngineWorld::chatSys() const
{
    return m_sim.world().chatSys;
}

QString WebEngineWorld::clr1() const
{
    return m_sim.world().clr1;
}

QList<SeenRequest> WebEngineWorld::requests() const
{
    QList<SeenRequest> seen;
    for (const gamesim::RecordedRequest &request : m_sim.requests()) {
        seen.append({request.method,
                     u"http://"_s + QString::fromLatin1(request.host + request.target),
                     request.body});
    }
    return seen;
}

void WebEngineWorld::clearRequests()
{
    m_sim.clearRequests();
}
