// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "browser/FrameRef.h"

#include <QString>

// The frames of the game's top page as the program uses them, and the names it finds there.
//
// The game's own names, kept as the game writes them:
//
// | name  | where                       | what the program does with it                        |
// |-------|-----------------------------|------------------------------------------------------|
// | F1    | form of the chat input      | reads its hidden fields and the typed line           |
// | text  | field of F1                 | the line the player typed; kept across a chat send   |
// | sys   | hidden field of F1          | read and sent in the address of every chat line the  |
// | om    | hidden field of F1          | program says, as the game's own form sends them      |
// | lid   | hidden field of F1          |                                                      |
// | CLR1  | script variable, top page   | copied into CLR2 each time the frame page            |
// | CLR2  | script variable, top page   | "frames/right.html" loads in the game view           |
// | slid  | script function, top page   | called with the line id a hidden send's reply names, |
// |       |                             | as the reply would call it in the game's own frame   |
// | am    | script function, chat frame | called with the message a hidden send's reply shows  |
namespace GameFrames {

// The game's main pages: fight form, inventory, magic links.
inline FrameRef mainGame()
{
    return FrameRef::index(2);
}
// The chat messages; its script function am() shows a message.
inline FrameRef chatMessages()
{
    return FrameRef::index(3);
}
// The online list of the room.
inline FrameRef onlineList()
{
    return FrameRef::index(4);
}
// The chat input: form F1.
inline FrameRef chatInput()
{
    return FrameRef::index(7);
}
// Loads chat send addresses.
inline FrameRef chatSend()
{
    return FrameRef::index(8);
}
// Also loads chat send addresses; found by its name.
inline FrameRef refreshed()
{
    return FrameRef::named(QStringLiteral("refreshed"));
}
// The frameset page: variables CLR1 and CLR2, function slid().
inline FrameRef topPage()
{
    return FrameRef::top();
}

// The chat input form of chatInput() and its fields.
inline QString chatForm()
{
    return QStringLiteral("F1");
}
// The line the user types.
inline QString chatTextField()
{
    return QStringLiteral("text");
}
// The three hidden values that every chat send carries.
inline QString chatSysField()
{
    return QStringLiteral("sys");
}
inline QString chatOmField()
{
    return QStringLiteral("om");
}
inline QString chatLidField()
{
    return QStringLiteral("lid");
}

// Script names of topPage().
inline QString clr1Variable()
{
    return QStringLiteral("CLR1");
}
inline QString clr2Variable()
{
    return QStringLiteral("CLR2");
}
inline QString slidFunction()
{
    return QStringLiteral("slid");
}
// Script function of chatMessages().
inline QString amFunction()
{
    return QStringLiteral("am");
}

} // namespace GameFrames
