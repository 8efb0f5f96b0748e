// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ChatLog.h"
#include "PlayRecords.h"
#include "RecordedRequest.h"
#include "SimResponse.h"
#include "World.h"

namespace gamesim {

class FormQuery;

// Answers one request of the game world: picks the site by the host, the page by the path.
// Works on state the caller holds locked for the length of the call.
class SimRouter {
public:
    // `headersDecoded`: the HTTP library has already percent-decoded the header values.
    // `elapsedSeconds`: since the server started, for what changes with time.
    SimRouter(World &world, ChatLog &chat, PlayRecords &records, quint16 port, bool headersDecoded,
              qint64 elapsedSeconds = 0);

    SimResponse answer(const RecordedRequest &request);

private:
    SimResponse cityPage(const QString &label, const RecordedRequest &request,
                         const QByteArray &path, const QByteArray &query);
    SimResponse chatPage(const RecordedRequest &request, const QByteArray &query);
    // "news&after=ID": the lines the speaker sees that came after the line ID, save their own.
    SimResponse chatNews(const RecordedRequest &request, const FormQuery &fields) const;
    SimResponse mainPage(const RecordedRequest &request, const QByteArray &query);
    SimResponse onlineList(const FormQuery &fields) const;
    SimResponse enter(const QString &label, const QByteArray &body);
    SimResponse information(const QByteArray &query);
    SimResponse sitePage(const QString &label, const QByteArray &path, const QByteArray &query);
    SimResponse fullInformation(const QByteArray &query);
    // The player an information page asks for, by "login" or else by number (`id`, empty when
    // there is none); -1 for none. `asked` is what was asked for.
    qsizetype askedPlayer(const FormQuery &fields, const QString &id, QString &asked) const;
    QString cityUrl(const QString &label) const; // "http://<label>.localhost:<port>/"
    QString siteUrl(const QString &label) const; // the same without the "/"
    QString speaker(const RecordedRequest &request) const;
    // The world as the pages show it now.
    World shown() const { return m_world.shownAt(m_elapsedSeconds); }

    World &m_world;
    ChatLog &m_chat;
    PlayRecords &m_records;
    quint16 m_port;
    bool m_headersDecoded;
    qint64 m_elapsedSeconds;
};

} // namespace gamesim
