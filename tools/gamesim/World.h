#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace gamesim {

struct Player {
    QString nick;
    QString password;
    QString city; // label of the player's city server
    int level = 0;
    QString alignment; // the game's code: "0" grey, "3" dark, "7" neutral, "2" chaos, "1..." light
    QString trauma;    // empty: not injured
};

// Everything the game world holds that a test or a scenario may set.
struct World {
    QStringList cities;               // eight labels, "capital" first by default
    QList<Player> players;            // characters that can log in; all of them are online
    QString roomTitle;                // title of the chat room of the online list
    QString chatSys, chatOm, chatLid; // hidden fields of the chat input form
    QString clr1;                     // value of the top page's script variable CLR1
    static World defaults();

    // Index into players of the nick, compared without case as the game does; -1 for none.
    qsizetype playerIndex(const QString &nick) const;
    // A player's number on information pages: eight digits, from the place in the list.
    static QString playerId(qsizetype index);
    // Index of the player with that number; -1 for none.
    qsizetype playerIndexById(QStringView id) const;
};

} // namespace gamesim
