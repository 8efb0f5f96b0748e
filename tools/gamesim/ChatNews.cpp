// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ChatNews.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::Literals::StringLiterals;

namespace gamesim {

QByteArray ChatNews::json(const QList<ChatLog::Said> &lines, qint64 newestId)
{
    QJsonArray list;
    for (const ChatLog::Said &line : lines)
        list.append(QJsonObject{{u"id"_s, line.id.toLongLong()}, {u"html"_s, line.html}});
    const QJsonObject news{{u"newest"_s, newestId}, {u"lines"_s, list}};
    return QJsonDocument(news).toJson(QJsonDocument::Compact);
}

} // namespace gamesim
