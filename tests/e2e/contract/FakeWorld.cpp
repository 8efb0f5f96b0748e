// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FakeWorld.h"

#include "support/FakeGamePages.h"

using namespace Qt::Literals::StringLiterals;

FakeWorld::FakeWorld() : m_world(gamesim::World::defaults()), m_browser(&m_web), m_second(&m_web)
{
    FakeGamePages::install(m_web, topUrl(), m_world);
}

QString FakeWorld::topUrl() const
{
    return u"http://capital.localhost:18080/"_s;
}

QList<SeenRequest> FakeWorld::requests() const
{
    QList<SeenRequest> seen;
    for (const FakeRequest &request : m_web.requests())
        seen.append({request.method, request.url, request.body});
    return seen;
}
