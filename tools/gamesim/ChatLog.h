#pragma once

#include <QString>
#include <QStringList>

namespace gamesim {

// The common chat: every line said, as HTML ready for the chat frame.
class ChatLog {
public:
    struct Said {
        QString id;   // eight digits, larger for every later line
        QString html; // "<nick>: <text>" escaped, one line, no "'" or "\" left
    };

    Said say(const QString &nick, const QString &text);
    QStringList messages() const { return m_messages; }

private:
    QStringList m_messages;
    int m_nextId = 10000001;
};

} // namespace gamesim
