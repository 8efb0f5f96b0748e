// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PlayRouter.h"

#include "CityPages.h"
#include "Cp1251.h"
#include "FightPages.h"
#include "FormQuery.h"
#include "MagicPages.h"
#include "SetPages.h"

using namespace Qt::Literals::StringLiterals;

namespace gamesim {

PlayRouter::PlayRouter(World &world, PlayRecords &records) : m_world(world), m_records(records) {}

SimResponse PlayRouter::inventory(const QString &nick) const
{
    const qsizetype index = m_world.playerIndex(nick);
    return SimResponse::html(
        SetPages::inventory(m_world, index < 0 ? QString() : m_world.players[index].wornSet));
}

SimResponse PlayRouter::putOn(const QString &nick, const FormQuery &fields)
{
    // A link of the inventory carries the code as it is; a client escapes it. Either finds it.
    qsizetype set = m_world.setIndex(fields.value("skmp"));
    if (set < 0)
        set = m_world.setIndex(Cp1251::decode(fields.raw("skmp")));
    if (set < 0)
        return mainPage(nick, CityPages::notice(u"error"_s, u"Комплект не найден"_s));
    const qsizetype index = m_world.playerIndex(nick);
    if (index >= 0)
        m_world.players[index].wornSet = m_world.sets[set].code;
    return mainPage(nick);
}

SimResponse PlayRouter::takeOff(const QString &nick)
{
    const qsizetype index = m_world.playerIndex(nick);
    if (index >= 0)
        m_world.players[index].wornSet.clear();
    return mainPage(nick);
}

SimResponse PlayRouter::fightForm() const
{
    return SimResponse::html(FightPages::form());
}

SimResponse PlayRouter::fight(const QByteArray &query)
{
    const FormQuery fields(query);
    if (fields.has("click")) {
        m_records.fightClicks.append({fields.value("click"), fields.value("value")});
        SimResponse noContent;
        noContent.status = 204;
        return noContent;
    }
    m_records.fightSubmissions.append(QString::fromLatin1(query));
    return SimResponse::html(FightPages::moveMade());
}

bool PlayRouter::isMagicPage(const QByteArray &path) const
{
    if (path == "/magic.pl")
        return true;
    for (const MagicCall &call : m_world.magic) {
        // A page given without its leading "/" is relative to /main.pl, so at the root too.
        const QString page = call.page.startsWith(u'/') ? call.page : u'/' + call.page;
        if (page.toUtf8() == path)
            return true;
    }
    return false;
}

SimResponse PlayRouter::magic(const QString &nick, const QByteArray &query)
{
    const FormQuery fields(query);
    const MagicUse use{nick, fields.utf8OrWindows1251("use"), fields.utf8OrWindows1251("n"),
                       fields.utf8OrWindows1251("param")};
    m_records.magicUses.append(use);
    return SimResponse::html(MagicPages::applied(m_world.magicName(use.useValue), use.param));
}

SimResponse PlayRouter::attack(const QString &nick, const FormQuery &fields)
{
    const Attack attack{nick, fields.utf8OrWindows1251("attack")};
    m_records.attacks.append(attack);
    const qsizetype target = m_world.playerIndex(attack.target);
    const QString said =
        target < 0 ? u"Персонаж не найден"_s : u"Вы напали на "_s + m_world.players[target].nick;
    return mainPage(nick, CityPages::notice(u"attack"_s, said));
}

SimResponse PlayRouter::mainPage(const QString &nick, const QString &notice) const
{
    return SimResponse::html(
        CityPages::mainPage(m_world, nick, m_world.roomOf(nick), false, notice));
}

} // namespace gamesim
