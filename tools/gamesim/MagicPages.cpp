// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MagicPages.h"

#include "Html.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace gamesim {

namespace {

// One argument of a call in an onclick attribute: a script string, then made safe in the
// attribute, so a quote of the text cannot end the string as the client reads the page.
QString argument(const QString &text)
{
    return u"'"_s + Html::escape(Html::scriptString(text)) + u"'"_s;
}

QString call(const MagicCall &magic)
{
    QStringList arguments = {argument(magic.name), argument(magic.page), argument(magic.useValue)};
    if (magic.useKind)
        arguments << argument(magic.extra);
    arguments << argument(magic.nValue);
    return (magic.useKind ? u"UseMagick("_s : u"magicklogin("_s) + arguments.join(u',') +
           u");return false"_s;
}

} // namespace

QString MagicPages::links(const World &world)
{
    QString links = u"<p id=\"magic\">"_s;
    for (const MagicCall &magic : world.magic) {
        links +=
            u"\n<a href=\"#\" onclick=\"%1\">%2</a>"_s.arg(call(magic), Html::escape(magic.name));
    }
    return links + u"</p>\n"_s;
}

QString MagicPages::script()
{
    return u"function magicklogin(name, page, use, n) { var nick = prompt('На кого: ' + name); "
           u"if (nick) location = page + '?use=' + use + '&n=' + n + '&param=' + "
           u"encodeURIComponent(nick); }\n"
           u"function UseMagick(name, page, use, extra, n) { var nick = prompt('На кого: ' + "
           u"name); if (nick) location = page + '?use=' + use + '&n=' + n + '&param=' + "
           u"encodeURIComponent(nick); }\n"_s;
}

QString MagicPages::applied(const QString &name, const QString &nick)
{
    return Html::page(u"Заклинание"_s, u"<p>Заклинание «"_s + Html::escape(name) +
                                           u"» применено к "_s + Html::escape(nick) +
                                           u"</p>\n<p><a href=\"/main.pl?rnd=1\">Назад</a></p>"_s);
}

} // namespace gamesim
