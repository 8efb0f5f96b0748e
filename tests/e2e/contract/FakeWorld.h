// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "BrowserWorld.h"

#include "support/FakeBrowser.h"
#include "support/FakeWeb.h"

#include "gamesim/World.h"

// Two fake browsers over in-memory pages laid out as the local game world lays out its own.
class FakeWorld : public BrowserWorld {
public:
    FakeWorld();

    Browser *browser() override { return &m_browser; }
    Browser *second() override { return &m_second; }
    QString topUrl() const override;
    QString chatSys() const override { return m_world.chatSys; }
    QString clr1() const override { return m_world.clr1; }
    QList<SeenRequest> requests() const override;
    void clearRequests() override { m_web.clearRequests(); }

private:
    gamesim::World m_world;
    FakeWeb m_web;
    FakeBrowser m_browser;
    FakeBrowser m_second;
};
