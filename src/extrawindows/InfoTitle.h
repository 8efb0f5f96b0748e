// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringView>

// What the page titles of the game's information pages tell: "Информация о " followed by the
// nick, or "Клан Eldvar: Информация о персонаже", one separator character and the nick. The
// phrases are looked for anywhere in the title; the nick is always cut from its start.
namespace InfoTitle {

// The caption of the window's entry on the window bar: the nick for both title forms, any
// other title whole.
QString entryText(const QString &title);
// The character the window's commands act on. For other titles it is what is left after the
// first 13 characters, and isInfoPage() says not to use it.
QString targetNick(const QString &title);
// Whether the title is an information page's, which offers the "Магия" and "inf" commands.
bool isInfoPage(QStringView title);

} // namespace InfoTitle
