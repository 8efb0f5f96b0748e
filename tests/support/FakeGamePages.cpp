// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/FakeGamePages.h"

#include "support/FakeBrowser.h"
#include "support/FakeDocument.h"
#include "support/FakePage.h"
#include "support/FakeWeb.h"

#include "gamesim/CityPages.h"
#include "gamesim/FrameTable.h"
#include "gamesim/World.h"

using namespace Qt::Literals::StringLiterals;

namespace {

FakePage topPage(const gamesim::World &world)
{
    FakePage page;
    page.title = u"Вателия"_s;
    page.variables = {{u"CLR1"_s, world.clr1}, {u"CLR2"_s, QString()}, {u"lastId"_s, QString()}};
    page.functions.insert(u"slid"_s, [](FakeDocument &document, const QString &argument) {
        document.variables().insert(u"lastId"_s, argument);
    });
    for (const gamesim::FrameEntry &frame : gamesim::FrameTable::frames(u"1"_s, 1))
        page.frames.append({frame.name, frame.src});
    return page;
}

FakePage chatInputPage(const gamesim::World &world)
{
    FakePage page;
    page.title = u"Чат"_s;
    // Named as the world names it; the client finds it regardless of case.
    FakeForm form{u"f1"_s, u"/ch.pl"_s, {}};
    form.elements = {
        {u"text"_s, QString(), u"text"_s, {}},    {u"sys"_s, world.chatSys, u"hidden"_s, {}},
        {u"om"_s, world.chatOm, u"hidden"_s, {}}, {u"lid"_s, world.chatLid, u"hidden"_s, {}},
        {u"go"_s, u"Сказать"_s, u"submit"_s, {}},
    };
    page.forms = {form};
    return page;
}

FakePage chatMessagesPage()
{
    FakePage page;
    page.title = u"Чат"_s;
    page.bodyHtml = u"<div id=\"msgs\"></div>"_s;
    page.functions.insert(u"am"_s, [](FakeDocument &document, const QString &argument) {
        document.appendBodyHtml(argument + u"<br>"_s);
    });
    return page;
}

FakePage mainPage(const gamesim::World &world)
{
    FakePage page;
    page.title = u"Вателия"_s;
    page.bodyHtml =
        u"<p>Вы в городе.</p><p><a id=\"inventory\" href=\"/main.pl?edit=1\">Инвентарь</a></p>"_s;
    page.images = {u"/i/logo.gif"_s};
    const QString nick = world.players.isEmpty() ? QString() : world.players.first().nick;
    FakeElement info{u"info"_s, u"Инфо"_s, u"button"_s, {}};
    info.onClick = [nick](FakeBrowser &browser) {
        browser.requestNewWindow(u"/inf.pl?login="_s + nick);
    };
    page.forms = {FakeForm{u"links"_s, QString(), {info}}};
    return page;
}

// The fight form as the world lays it out; a radio's click is reported to the server, as the
// world's page reports it from its script, and the page stays.
FakePage fightPage(const QString &cityUrl)
{
    FakePage page;
    page.title = u"Бой"_s;
    page.bodyHtml = u"<h2>Бой</h2>"_s;
    FakeForm form{u"fight"_s, u"/fight.pl"_s, {}};
    for (const QString &group : {u"defend"_s, u"attack0"_s, u"attack1"_s, u"attack2"_s}) {
        for (int zone = 1; zone <= 5; ++zone) {
            const QString value = QString::number(zone);
            const QString report = cityUrl + u"fight.pl?click="_s + group + u"&value="_s + value;
            form.elements.append({group, value, u"radio"_s, [report](FakeBrowser &browser) {
                                      browser.web()->record({"GET", report, {}, {}});
                                  }});
        }
    }
    form.elements.append({u"go"_s, u"Вперёд"_s, u"submit"_s, {}});
    page.forms = {form};
    return page;
}

} // namespace

void FakeGamePages::install(FakeWeb &web, const QString &cityUrl, const gamesim::World &world)
{
    web.setPage(cityUrl, topPage(world));
    web.setPage(cityUrl + u"enter.pl"_s, topPage(world));
    web.setPage(cityUrl + u"frames/"_s, FakePage::titled(QString()));
    FakePage buttons = FakePage::titled(QString(), u"<span id=\"sel\">выделенный текст</span>"_s);
    buttons.selection = u"выделенный текст"_s;
    web.setPage(cityUrl + u"frames/buttons.html"_s, buttons);
    web.setPage(cityUrl + u"main.pl"_s, mainPage(world));
    web.setPage(cityUrl + u"main.pl?fight=1"_s, fightPage(cityUrl));
    web.setPage(cityUrl + u"fight.pl"_s, FakePage::titled(u"Ход сделан"_s));
    web.setPage(cityUrl + u"ch.pl?msgs"_s, chatMessagesPage());
    web.setPage(cityUrl + u"ch.pl?online"_s,
                FakePage::titled(u"Онлайн"_s, gamesim::CityPages::onlineList(world, 1)));
    web.setPage(cityUrl + u"ch.pl?input"_s, chatInputPage(world));
    // A submit of the chat form, answered with the form again.
    web.setPage(cityUrl + u"ch.pl?text="_s, chatInputPage(world));
    // The answer to a chat send. The world's answer also empties the chat input (frame 7,
    // f1.text) from its script; a fake page runs no script, so a test that needs the input
    // emptied does it itself as the answer is committed.
    web.setPage(cityUrl + u"ch.pl?qqq=1"_s, FakePage::titled(QString()));
    web.setPage(cityUrl + u"inf.pl"_s, FakePage::titled(u"Информация"_s));
}
