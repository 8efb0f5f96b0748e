// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "browser/DomResult.h"
#include "chat/ChatFormValues.h"
#include "chat/ChatRoute.h"

#include <QObject>
#include <QString>

#include <functional>

class Browser;
class GameEndpoints;
class GameSession;

// Says a chat line on the player's behalf: reads the chat form's hidden values afresh, builds
// the chat script's address and has a browser load it. The line is plain text; the address
// carries it encoded (GameEndpoints::chatSendText), so a private line is
// PrivatePrefix(nick) + phrase, neither part escaped by the caller.
class ChatSender : public QObject {
    Q_OBJECT

public:
    // True when the address was handed to the browser; false when a step failed (no chat frame,
    // no form or field, no frame to load into, no valid address), which nobody is told of.
    using Done = std::function<void(bool handedOver)>;

    // The session's city server is read at every send.
    ChatSender(Browser &wb, Browser &priv, const GameEndpoints &endpoints,
               const GameSession &session, QObject *parent = nullptr);

    void SendChatLine(const QString &text, ChatRoute route, Done done = {});

    // sys, om and lid of the chat form, one read after the other.
    void ReadChatFormValues(DomCallback<ChatFormValues> done);
    QString BuildChatSendUrl(const ChatFormValues &values, const QString &text) const;

private:
    void deliver(const QString &address, ChatRoute route, const Done &done);

    Browser &m_wb;
    Browser &m_priv;
    const GameEndpoints &m_endpoints;
    const GameSession &m_session;
};
