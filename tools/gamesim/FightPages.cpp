// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FightPages.h"

#include "Html.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace gamesim {

namespace {

QString radioGroup(const QString &name, const QString &title)
{
    static const QStringList parts = {u"Голова"_s, u"Грудь"_s, u"Живот"_s, u"Пояс"_s, u"Ноги"_s};
    QString group = u"<p>"_s + title + u":"_s;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        group += u"\n<label><input type=\"radio\" name=\"%1\" value=\"%2\" "
                 u"onclick=\"fetch('/fight.pl?click=' + this.name + '&value=' + this.value)\">"
                 u"%3</label>"_s.arg(name, QString::number(i + 1), parts[i]);
    }
    return group + u"</p>\n"_s;
}

} // namespace

QString FightPages::form()
{
    // Stands for a page script that reshapes the form while the player chooses; tests call it.
    static const QString script = u"<script>\nfunction moveSubmitFirst() {\n"
                                  u"  var form = document.forms.fight;\n"
                                  u"  form.insertBefore(form.elements.go, form.firstChild);\n"
                                  u"}\n</script>"_s;
    return Html::page(
        u"Бой"_s,
        u"<h2>Бой</h2>\n<form name=\"fight\" action=\"/fight.pl\" method=\"GET\">\n"_s +
            radioGroup(u"defend"_s, u"Защита"_s) + radioGroup(u"attack0"_s, u"Удар 1"_s) +
            radioGroup(u"attack1"_s, u"Удар 2"_s) + radioGroup(u"attack2"_s, u"Удар 3"_s) +
            u"<input type=\"submit\" name=\"go\" value=\"Вперёд\">\n</form>"_s,
        script);
}

QString FightPages::moveMade()
{
    return Html::page(u"Ход сделан"_s, u"<h2>Ход сделан</h2>\n<p><a href=\"/main.pl?fight=1\">"
                                       u"Следующий ход</a></p>"_s);
}

} // namespace gamesim
