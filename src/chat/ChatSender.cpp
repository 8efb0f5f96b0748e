// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chat/ChatSender.h"

#include "browser/Browser.h"
#include "gamesite/GameEndpoints.h"
#include "gamesite/GameFrames.h"
#include "gamesite/GameSession.h"
#include "gamesite/GameUrlText.h"

#include <QPointer>

namespace {

// A send that failed is lost without a word; the caller only learns it was not handed over.
void loseSend(const ChatSender::Done &done)
{
    if (done)
        done(false);
}

void handedOver(const ChatSender::Done &done)
{
    if (done)
        done(true);
}

} // namespace

ChatSender::ChatSender(Browser &gameBrowser, Browser &privateChatBrowser,
                       const GameEndpoints &endpoints, const GameSession &session, QObject *parent)
    : QObject(parent), m_gameBrowser(gameBrowser), m_privateChatBrowser(privateChatBrowser),
      m_endpoints(endpoints), m_session(session)
{
    m_commitWait.setSingleShot(true);
    m_commitWait.setInterval(CommitWaitMilliseconds);
    connect(&m_commitWait, &QTimer::timeout, this, [this] { release(m_line); });
    connect(&gameBrowser, &Browser::navigateComplete, this,
            [this](const QString &url) { committed(m_gameBrowser, url); });
    connect(&privateChatBrowser, &Browser::navigateComplete, this,
            [this](const QString &url) { committed(m_privateChatBrowser, url); });
}

void ChatSender::sendChatLine(const QString &text, ChatRoute route, Done done)
{
    m_queue.push_back({text, route, std::move(done)});
    sendNext();
}

void ChatSender::dropPending()
{
    std::deque<Line> dropped;
    dropped.swap(m_queue);
    ++m_line; // the answers of the line under way find it over
    m_busy = false;
    m_awaiting = nullptr;
    m_commitWait.stop();
    for (const Line &line : dropped)
        loseSend(line.done);
}

void ChatSender::sendNext()
{
    if (m_busy || m_queue.empty())
        return;
    m_busy = true;
    const quint64 id = ++m_line;
    Line line = std::move(m_queue.front());
    m_queue.pop_front();
    QPointer<ChatSender> self(this);
    readChatFormValues([self, line, id](const DomResult<ChatFormValues> &values) {
        if (!self || self->m_line != id)
            return loseSend(line.done);
        if (!values.ok()) {
            loseSend(line.done);
            return self->release(id);
        }
        Q_EMIT self->lineGoing(line.text);
        self->deliver(self->buildChatSendUrl(values.value(), line.text), line.route, line.done, id);
    });
}

void ChatSender::release(quint64 line)
{
    if (!m_busy || line != m_line)
        return;
    m_busy = false;
    m_awaiting = nullptr;
    m_commitWait.stop();
    sendNext();
}

void ChatSender::committed(const Browser &browser, const QString &url)
{
    if (m_awaiting == &browser && url.contains(QStringLiteral("/ch.pl?qqq=1")))
        release(m_line);
}

void ChatSender::readChatFormValues(DomCallback<ChatFormValues> done)
{
    // Three reads in a row, each answered before the next is asked, as the form may change
    // between sends but not within one.
    const auto read = [this](const QString &field, DomCallback<QString> next) {
        m_gameBrowser.readField(GameFrames::chatInput(), GameFrames::chatForm(), field,
                                std::move(next));
    };
    QPointer<ChatSender> self(this);
    read(GameFrames::chatSysField(), [self, read, done](const DomResult<QString> &sys) {
        if (!self || !sys.ok())
            return done(DomResult<ChatFormValues>::failure(sys.error()));
        read(GameFrames::chatOmField(), [self, read, done, sys](const DomResult<QString> &om) {
            if (!self || !om.ok())
                return done(DomResult<ChatFormValues>::failure(om.error()));
            read(GameFrames::chatLidField(), [done, sys, om](const DomResult<QString> &lid) {
                if (!lid.ok())
                    return done(DomResult<ChatFormValues>::failure(lid.error()));
                done(DomResult<ChatFormValues>::success({sys.value(), om.value(), lid.value()}));
            });
        });
    });
}

QString ChatSender::buildChatSendUrl(const ChatFormValues &values, const QString &text) const
{
    return m_endpoints.chatSendText(m_session.cityServer(), values.sys, values.om, values.lid,
                                    text);
}

void ChatSender::deliver(const QString &address, ChatRoute route, const Done &done, quint64 line)
{
    // Waited for from the start: the commit may come before the answer to the call.
    const auto await = [this](const Browser &browser) {
        m_awaiting = &browser;
        m_commitWait.start();
    };
    QPointer<ChatSender> self(this);
    const auto status = [self, done, line](const DomStatus &result) {
        if (result.ok())
            return handedOver(done);
        loseSend(done);
        if (self)
            self->release(line);
    };
    switch (route) {
    case ChatRoute::ChatFrame:
        await(m_gameBrowser);
        m_gameBrowser.setLocation(GameFrames::chatSend(), address, status);
        return;
    case ChatRoute::RefreshedFrame:
        await(m_gameBrowser);
        m_gameBrowser.setLocation(GameFrames::refreshed(), address, status);
        return;
    case ChatRoute::HiddenBrowser: {
        // An empty city server makes no valid host: nothing could be loaded.
        const QUrl url = GameUrlText::toUrl(address);
        if (!url.isValid()) {
            loseSend(done);
            return release(line);
        }
        await(m_privateChatBrowser);
        m_privateChatBrowser.navigate(url);
        return handedOver(done);
    }
    }
}
