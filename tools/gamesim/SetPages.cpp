// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SetPages.h"

#include "Html.h"

using namespace Qt::Literals::StringLiterals;

namespace gamesim {

QString SetPages::wornLine(const World &world, const QString &worn)
{
    if (worn.isEmpty())
        return u"<p id=\"worn\">На вас ничего не надето</p>"_s;
    const qsizetype index = world.setIndex(worn);
    const QString name = index < 0 ? worn : world.sets[index].name;
    return u"<p id=\"worn\">На вас: <b>"_s + Html::escape(name) + u"</b></p>"_s;
}

QString SetPages::inventory(const World &world, const QString &worn)
{
    // The client finds a set by the text after the link whose href holds "skmp=CODE&".
    QString sets;
    for (const EquipmentSet &set : world.sets) {
        const QString name = Html::escape(set.name);
        sets += u"<p>%1 <a href=\"/main.pl?skmp=%2&amp;sd=1\">Надеть \"%1\"</a></p>\n"_s.arg(
            name, Html::escape(set.code));
    }
    return Html::page(u"Инвентарь"_s,
                      u"<h2>Инвентарь</h2>\n"_s + wornLine(world, worn) +
                          u"\n<div id=\"sets\">\n"_s + sets +
                          u"</div>\n<p><a href=\"/main.pl?setdown=all\">Снять "
                          u"все</a></p>\n<p><a href=\"/main.pl?rnd=1\">Назад</a></p>"_s);
}

} // namespace gamesim
