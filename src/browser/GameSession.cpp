#include "browser/GameSession.h"

void GameSession::setCityServer(const QString &cityServer)
{
    if (cityServer == m_cityServer)
        return;
    m_cityServer = cityServer;
    Q_EMIT cityServerChanged(m_cityServer);
}
