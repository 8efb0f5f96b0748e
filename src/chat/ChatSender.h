// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "browser/DomResult.h"
#include "chat/ChatFormValues.h"
#include "chat/ChatRoute.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <deque>
#include <functional>

class Browser;
class GameEndpoints;
class GameSession;

// Says a chat line on the player's behalf: reads the chat form's hidden values afresh, builds
// the chat script's address and has a browser load it. The line is plain text; the address
// carries it encoded (GameEndpoints::chatSendText), so a private line is
// privatePrefix(nick) + phrase, neither part escaped by the caller.
//
// Lines go out one at a time, in the order they were asked for: a second load of the same frame
// or browser would cancel the first before the game had its line. The next line waits until the
// game's answer to the last one was committed, or CommitWaitMilliseconds at most.
class ChatSender : public QObject {
    Q_OBJECT

public:
    // True when the address was handed to the browser; false when a step failed (no chat frame,
    // no form or field, no frame to load into, no valid address), which nobody is told of.
    using Done = std::function<void(bool handedOver)>;

    // The session's city server is read at every send.
    ChatSender(Browser &gameBrowser, Browser &privateChatBrowser, const GameEndpoints &endpoints,
               const GameSession &session, QObject *parent = nullptr);

    static constexpr int CommitWaitMilliseconds = 3000;

    void sendChatLine(const QString &text, ChatRoute route, Done done = {});
    // Drops the lines still waiting (each caller hears they were not handed over); the window
    // is closing.
    void dropPending();
    // Lines asked for and not yet handed over, the one under way included.
    int pendingCount() const { return int(m_queue.size()) + (m_busy ? 1 : 0); }

    // sys, om and lid of the chat form, one read after the other.
    void readChatFormValues(DomCallback<ChatFormValues> done);
    QString buildChatSendUrl(const ChatFormValues &values, const QString &text) const;

Q_SIGNALS:
    // `text` is about to be handed to a browser: the game shows it in the chat soon after.
    void lineGoing(const QString &text);

private:
    struct Line {
        QString text;
        ChatRoute route;
        Done done;
    };

    void sendNext();
    void deliver(const QString &address, ChatRoute route, const Done &done, quint64 line);
    // Line `line` is over: its load was committed, waited for long enough, or it failed. The
    // next one may go. An answer about a line that is no longer under way changes nothing.
    void release(quint64 line);
    void committed(const Browser &browser, const QString &url);

    Browser &m_gameBrowser;
    Browser &m_privateChatBrowser;
    const GameEndpoints &m_endpoints;
    const GameSession &m_session;
    std::deque<Line> m_queue;
    bool m_busy = false;
    const Browser *m_awaiting = nullptr; // whose commit ends the line under way
    QTimer m_commitWait;
    quint64 m_line = 0; // the line under way, counted from 1; dropPending() moves it on too
};
