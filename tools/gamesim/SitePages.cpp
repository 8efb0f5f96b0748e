// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SitePages.h"

#include "Html.h"

using namespace Qt::Literals::StringLiterals;

namespace gamesim {

QString SitePages::frontPage(const QString &enterUrl)
{
    return Html::page(
        u"Вателия"_s,
        u"<h1>Вателия</h1>\n<form name=\"login\" action=\"%1\" method=\"POST\">"
        u"Имя: <input type=\"text\" name=\"login\"> "
        u"Пароль: <input type=\"password\" name=\"psw\"> "
        u"<input type=\"submit\" value=\"Войти\"></form>"_s.arg(Html::escape(enterUrl)));
}

QString SitePages::fullInformation(const World &world, qsizetype playerIndex)
{
    const Player &player = world.players[playerIndex];
    return Html::page(u"Полная информация о "_s + player.nick,
                      u"<h2>"_s + Html::escape(player.nick) + u" ["_s +
                          QString::number(player.level) + u"]</h2>\n<p>Номер: "_s +
                          World::playerId(playerIndex) + u"</p>\n<p>Город: "_s +
                          Html::escape(player.city) + u"</p>\n<p>Боев: 120, побед: 64</p>"_s);
}

QString SitePages::noFullInformation(const QString &who)
{
    return Html::page(u"Нет сведений"_s,
                      u"<p>Нет сведений о <b>"_s + Html::escape(who) + u"</b>.</p>"_s);
}

QString SitePages::analysis(const QString &nick)
{
    const QString who = Html::escape(nick);
    return Html::page(nick + u" - анализ боев"_s,
                      u"<h2>Анализ боев: "_s + who +
                          u"</h2>\n<p>Последние 7 боев: 4 победы, 3 поражения.</p>"_s);
}

QString SitePages::forum()
{
    return Html::page(u"Форум"_s, u"<h2>Форум: Vatrel</h2>\n<ul><li>Новая версия</li></ul>"_s);
}

QString SitePages::versionPage()
{
    return Html::page(u"Vatrel"_s, u"0.41"_s);
}

} // namespace gamesim
