// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ChatLog.h"

#include "Html.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace gamesim {

namespace {

const QString kPrivateOpen = u"private ["_s;
const QString kPrivateClose = u"] "_s;

// As the chat frame shows the line.
QString shown(const ChatLine &line)
{
    if (line.recipients.isEmpty())
        return line.speaker + u": "_s + line.message;
    QString text = u"["_s + line.speaker + u"]"_s;
    for (const QString &to : line.recipients)
        text += u" "_s + kPrivateOpen + to + u"]"_s;
    return text + u" "_s + line.message;
}

} // namespace

ChatLine ChatLog::parse(const QString &speaker, const QString &text)
{
    ChatLine line{speaker, {}, QString(), text};
    qsizetype at = 0;
    while (text.sliced(at).startsWith(kPrivateOpen)) {
        const qsizetype nick = at + kPrivateOpen.size();
        const qsizetype close = text.indexOf(kPrivateClose, nick);
        if (close <= nick) // no "] ", or no nick between the brackets
            break;
        line.recipients.append(text.sliced(nick, close - nick));
        at = close + kPrivateClose.size();
    }
    line.message = text.sliced(at);
    return line;
}

ChatLog::Said ChatLog::say(const QString &nick, const QString &text)
{
    const ChatLine line = parse(nick, text);
    // The reply hands the line to a single-quoted script string that the client reads up to
    // "');" without unescaping anything: a quote, a backslash or a line break must not be in it.
    QString html = Html::escape(shown(line));
    html.replace(u'\\', u"&#92;"_s);
    html.replace(u'\r', u' ');
    html.replace(u'\n', u' ');
    m_lines.append(line);
    m_messages.append(html);
    return said(m_lines.size() - 1);
}

void ChatLog::sayPresetLines(int count)
{
    for (int number = 1; number <= count; ++number)
        say(kPresetSpeaker, presetText(number));
}

QString ChatLog::presetText(int number)
{
    const QString text = u"Запись "_s + QString::number(number);
    return number % 10 == 0 ? text + u": дракон"_s : text;
}

bool ChatLog::isSeenBy(const ChatLine &line, const QString &nick)
{
    const auto same = [&nick](const QString &other) {
        return other.compare(nick, Qt::CaseInsensitive) == 0;
    };
    return line.recipients.isEmpty() || same(line.speaker) ||
           std::any_of(line.recipients.cbegin(), line.recipients.cend(), same);
}

QList<ChatLog::Said> ChatLog::seenBy(const QString &nick) const
{
    QList<Said> seen;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (isSeenBy(m_lines[i], nick))
            seen.append(said(i));
    }
    return seen;
}

QList<ChatLog::Said> ChatLog::newsFor(const QString &nick, qint64 afterId) const
{
    QList<Said> news;
    // An id from before the first line asks for every line; one past the newest, for none.
    const qsizetype first =
        afterId < kFirstId ? 0 : qsizetype(qMin(afterId - kFirstId + 1, qint64(m_lines.size())));
    for (qsizetype i = first; i < m_lines.size(); ++i) {
        const ChatLine &line = m_lines[i];
        if (isSeenBy(line, nick) && line.speaker.compare(nick, Qt::CaseInsensitive) != 0)
            news.append(said(i));
    }
    return news;
}

ChatLog::Said ChatLog::said(qsizetype index) const
{
    return {QString::number(kFirstId + index), m_messages[index]};
}

} // namespace gamesim
