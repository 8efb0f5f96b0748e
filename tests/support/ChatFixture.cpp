// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/ChatFixture.h"

#include "gamesite/GameFrames.h"
#include "support/FakeGamePages.h"

#include "gamesim/CityPages.h"
#include "gamesim/FormQuery.h"

#include <QTest>

#include <utility>

using namespace Qt::Literals::StringLiterals;

void ChatFixture::setUpChat(const gamesim::World &world)
{
    m_world = world;
    m_web = std::make_unique<FakeWeb>();
    FakeGamePages::install(*m_web, cityUrl(), m_world);
    m_gameBrowser = std::make_unique<FakeBrowser>(m_web.get());
    m_privateChatBrowser = std::make_unique<FakeBrowser>(m_web.get());
    m_report = std::make_unique<RecordingErrorReport>();
    m_session.setCityServer(u"capital"_s);
    m_sender =
        std::make_unique<ChatSender>(*m_gameBrowser, *m_privateChatBrowser, m_endpoints, m_session);
}

void ChatFixture::tearDownChat()
{
    m_sender.reset();
    m_report.reset();
    m_privateChatBrowser.reset();
    m_gameBrowser.reset();
    m_web.reset();
}

void ChatFixture::loadGame()
{
    m_gameBrowser->navigate(QUrl(cityUrl()));
    m_gameBrowser->flush();
    QVERIFY(m_gameBrowser->document(GameFrames::onlineList()));
    m_web->clearRequests();
    m_gameBrowser->clearCalls();
}

void ChatFixture::showRoom(const QString &title, const QList<gamesim::Player> &players)
{
    m_world.rooms[0] = title;
    m_world.players = players;
    FakeGamePages::install(*m_web, cityUrl(), m_world);
    m_gameBrowser->navigateFrame(GameFrames::onlineList(), u"/ch.pl?online&room=1"_s);
    m_gameBrowser->flush();
    m_web->clearRequests();
    m_gameBrowser->clearCalls();
}

QStringList ChatFixture::saidLinesIn(const FakeWeb &web)
{
    QStringList lines;
    for (const FakeRequest &request : web.requests()) {
        const qsizetype query = request.url.indexOf(u"ch.pl?qqq=1"_s);
        if (query >= 0)
            lines.append(
                gamesim::FormQuery(request.url.sliced(query + 6).toLatin1()).value("text"));
    }
    return lines;
}

QList<FakeForm> ChatFixture::takeChatForm()
{
    return std::exchange(m_gameBrowser->document(GameFrames::chatInput())->forms(), {});
}

void ChatFixture::giveBackChatForm(const QList<FakeForm> &forms)
{
    m_gameBrowser->document(GameFrames::chatInput())->forms() = forms;
}

gamesim::Player ChatFixture::player(const QString &nick, int level, const QString &alignment,
                                    const QString &trauma)
{
    gamesim::Player player;
    player.nick = nick;
    player.password = nick;
    player.city = u"capital"_s;
    player.level = level;
    player.alignment = alignment;
    player.trauma = trauma;
    return player;
}
