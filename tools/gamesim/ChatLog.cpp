#include "ChatLog.h"

#include "Html.h"

using namespace Qt::Literals::StringLiterals;

namespace gamesim {

ChatLog::Said ChatLog::say(const QString &nick, const QString &text)
{
    // The reply hands the line to a single-quoted script string that the client reads up to
    // "');" without unescaping anything: a quote, a backslash or a line break must not be in it.
    QString line = Html::escape(nick + u": "_s + text);
    line.replace(u'\\', u"&#92;"_s);
    line.replace(u'\r', u' ');
    line.replace(u'\n', u' ');
    m_messages.append(line);
    return {QString::number(m_nextId++), line};
}

} // namespace gamesim
