// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ChatLog.h"
#include "World.h"

#include <QString>
#include <QStringList>

namespace gamesim {

// The pages of a city server, as text; the router encodes them.
namespace CityPages {

// The game's top page: a frameset of the ten frames, with the top page's script. The online
// frame shows `room`, the one the speaker is in.
QString frameset(const World &world, quint32 random, int room);
QString topFrame();
QString rightFrame();
QString blankFrame();
// A page whose text is selected once it has loaded.
QString buttonsFrame();
// The main frame of `nick`, who is in `room`: the set they wear, links to the inventory, the
// fight and this page, a link to every room ("/main.pl?goto=N"), the world's magic, and the
// world's nested iframes.
// `reloadOnline`: the player has just moved, so the page points the online frame at the room.
// `notice`, when set, is said first: a paragraph made by notice().
QString mainPage(const World &world, const QString &nick, int room, bool reloadOnline,
                 const QString &notice = {});
// The iframe of nesting level `level` (from 1) and so the chain below it, nothing past `depth`.
QString nestedFrame(int depth, int level);
// The page of a nested iframe: its level, and the next level's iframe.
QString nestPage(int depth, int level);
// `<p id="ID">text</p>`, the text escaped, for the top of the main page.
QString notice(const QString &id, const QString &text);
// The chat frame: `lines`, the ones its player sees, then the script function am() that adds
// one more. The page holds `newestId`, the newest line of the whole chat, in its script variable
// newestLineId. With `pollMilliseconds` above 0 its script asks "/ch.pl?news&after=<newestLineId>"
// that often, adds each line of the answer in order and moves newestLineId on.
QString chatMessages(const QList<ChatLog::Said> &lines, qint64 newestId, int pollMilliseconds);
// The online list of a room: its title with the head count, then one w('...') call per
// player in it, the crowd's after the world's own.
QString onlineList(const World &world, int room);
// The chat input form, named "f1" in lower case (the client asks for "F1", found regardless of
// case); `echo`, when set, goes to the chat frame as the line just said.
QString chatInput(const World &world, const QString &echo = {});
// The answer to a chat send: the script the client relays, on one line. It also empties the
// player's chat input (frame 7, f1.text), as the game's answer does.
QString chatReply(const ChatLog::Said &said);
// A character's information; its link to the fight analysis of `analysisSite`
// ("http://analysis.localhost:<port>") opens a window of its own.
QString information(const World &world, qsizetype playerIndex, const QString &analysisSite);
QString noSuchPlayer(const QString &nick);
// The finished fights of `nick`, as the city server of `label` answers them.
QString finishedFights(const QString &label, const QString &nick);
QString wrongPassword();

} // namespace CityPages

} // namespace gamesim
