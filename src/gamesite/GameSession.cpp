// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gamesite/GameSession.h"

void GameSession::setCityServer(const QString &cityServer)
{
    if (cityServer == m_cityServer)
        return;
    m_cityServer = cityServer;
    Q_EMIT cityServerChanged(m_cityServer);
}
