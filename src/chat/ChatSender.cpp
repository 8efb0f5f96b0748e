// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chat/ChatSender.h"

#include "browser/Browser.h"
#include "browser/GameEndpoints.h"
#include "browser/GameFrames.h"
#include "browser/GameSession.h"
#include "browser/GameUrlText.h"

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

ChatSender::ChatSender(Browser &wb, Browser &priv, const GameEndpoints &endpoints,
                       const GameSession &session, QObject *parent)
    : QObject(parent), m_wb(wb), m_priv(priv), m_endpoints(endpoints), m_session(session)
{}

void ChatSender::SendChatLine(const QString &text, ChatRoute route, Done done)
{
    QPointer<ChatSender> self(this);
    ReadChatFormValues([self, text, route, done](const DomResult<ChatFormValues> &values) {
        if (!self || !values.ok())
            return loseSend(done);
        self->deliver(self->BuildChatSendUrl(values.value(), text), route, done);
    });
}

void ChatSender::ReadChatFormValues(DomCallback<ChatFormValues> done)
{
    // Three reads in a row, each answered before the next is asked, as the form may change
    // between sends but not within one.
    const auto read = [this](const QString &field, DomCallback<QString> next) {
        m_wb.readField(GameFrames::chatInput(), GameFrames::chatForm(), field, std::move(next));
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

QString ChatSender::BuildChatSendUrl(const ChatFormValues &values, const QString &text) const
{
    return m_endpoints.chatSendText(m_session.cityServer(), values.sys, values.om, values.lid,
                                    text);
}

void ChatSender::deliver(const QString &address, ChatRoute route, const Done &done)
{
    const auto status = [done](const DomStatus &result) {
        result.ok() ? handedOver(done) : loseSend(done);
    };
    switch (route) {
    case ChatRoute::ChatFrame:
        m_wb.setLocation(GameFrames::chatSend(), address, status);
        return;
    case ChatRoute::RefreshedFrame:
        m_wb.setLocation(GameFrames::refreshed(), address, status);
        return;
    case ChatRoute::HiddenBrowser: {
        // An empty city server makes no valid host: nothing could be loaded.
        const QUrl url = GameUrlText::toUrl(address);
        if (!url.isValid())
            return loseSend(done);
        m_priv.navigate(url);
        return handedOver(done);
    }
    }
}
