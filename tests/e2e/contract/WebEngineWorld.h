// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "BrowserWorld.h"

#include "gamesim/GameSim.h"

#include <memory>

class WebEngineBrowser;
class WebEngineBrowserFactory;

// Two QtWebEngine browsers of one profile over a local game world on a free port.
class WebEngineWorld : public BrowserWorld {
public:
    // `storageDir` holds the browser profile; the engine writes there until the application
    // object is gone, so the caller removes it after that.
    explicit WebEngineWorld(const QString &storageDir);
    ~WebEngineWorld() override;

    bool started() const { return m_started; }

    Browser *browser() override;
    Browser *second() override;
    QString topUrl() const override;
    QString chatSys() const override;
    QString clr1() const override;
    QList<SeenRequest> requests() const override;
    void clearRequests() override;

private:
    gamesim::GameSim m_sim;
    bool m_started;
    std::unique_ptr<WebEngineBrowserFactory> m_factory;
    std::unique_ptr<WebEngineBrowser> m_browser;
    std::unique_ptr<WebEngineBrowser> m_second;
};
