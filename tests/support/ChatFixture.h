// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "chat/ChatSender.h"
#include "gamesite/GameEndpoints.h"
#include "gamesite/GameSession.h"
#include "support/FakeBrowser.h"
#include "support/FakeWeb.h"
#include "support/RecordingErrorReport.h"

#include "gamesim/World.h"

#include <QStringList>

#include <memory>

// The game in fake browsers for the chat features: the main browser on the frameset of the
// city "capital", the hidden browser beside it, a sender over both, and the error report.
class ChatFixture {
public:
    static QString cityUrl() { return QStringLiteral("http://capital.localhost:18080/"); }

    void setUpChat(const gamesim::World &world = gamesim::World::defaults());
    void tearDownChat();

    // The frameset loaded into gameBrowser, every event run.
    void loadGame();
    // The online list as a room with these players would show it, loaded again into frame 4.
    void showRoom(const QString &title, const QList<gamesim::Player> &players);
    // The text of every chat send that reached the fake server, decoded, in order.
    QStringList saidLines() const { return saidLinesIn(*m_web); }
    static QStringList saidLinesIn(const FakeWeb &web);
    // Takes the chat input's form away, so that every send fails until it is given back.
    QList<FakeForm> takeChatForm();
    void giveBackChatForm(const QList<FakeForm> &forms);

    static gamesim::Player player(const QString &nick, int level, const QString &alignment,
                                  const QString &trauma = {});

    gamesim::World m_world;
    GameEndpoints m_endpoints{SiteSettings()};
    GameSession m_session;
    std::unique_ptr<FakeWeb> m_web;
    std::unique_ptr<FakeBrowser> m_gameBrowser;
    std::unique_ptr<FakeBrowser> m_privateChatBrowser;
    std::unique_ptr<RecordingErrorReport> m_report;
    std::unique_ptr<ChatSender> m_sender;
};
