// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CityPages.h"

#include "FormQuery.h"
#include "FrameTable.h"

#include "Html.h"
#include "MagicPages.h"
#include "SetPages.h"

using namespace Qt::Literals::StringLiterals;

namespace gamesim {

namespace {

const QString kTitle = u"Вателия"_s;

QString playerCall(const World &world, qsizetype index)
{
    // Read back by the client at fixed offsets: 13 characters between the nick's closing
    // quote and the alignment, the level in quotes after the next comma, then three
    // characters before the injured digit.
    const Player &player = world.players[index];
    return u"w('%1','%2','%3','','%4',0,%5,'%6');"_s.arg(
        Html::scriptString(player.nick), World::playerId(index),
        Html::scriptString(player.alignment), QString::number(player.level),
        player.trauma.isEmpty() ? u"0"_s : u"1"_s, Html::scriptString(player.trauma));
}

// A made-up player of the crowd, numbered from 1, after the world's own players.
QString crowdCall(const World &world, int number)
{
    const QString trauma = u"травма"_s + QString(world.crowd.padding, u'x');
    return u"w('Толпа%1','%2','0','','1',0,1,'%3');"_s.arg(
        QString::number(number).rightJustified(6, u'0'),
        World::playerId(world.players.size() + number - 1), trauma);
}

QString row(const QString &name, const QString &value)
{
    return u"<tr><td>%1</td><td>%2</td></tr>\n"_s.arg(name, value);
}

} // namespace

QString CityPages::frameset(const World &world, quint32 random, int room)
{
    QString html = u"<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                   u"charset=windows-1251\">\n<title>"_s +
                   kTitle + u"</title>\n<script>var CLR1='"_s + Html::scriptString(world.clr1) +
                   u"'; var CLR2=''; var lastId=''; function slid(n){ lastId=String(n); "
                   u"}</script>\n</head>\n<frameset rows=\"24,0,*,100,90,24,0,30,0,0\">\n"_s;
    for (const FrameEntry &frame : FrameTable::frames(QString::number(random), room))
        html += u"<frame name=\"%1\" src=\"%2\">\n"_s.arg(frame.name, Html::escape(frame.src));
    return html + u"</frameset></html>\n"_s;
}

QString CityPages::topFrame()
{
    return Html::page(kTitle, u"<b>Вателия</b> &mdash; город"_s);
}

QString CityPages::rightFrame()
{
    return Html::page(kTitle, u"<small>Время сервера</small>"_s);
}

QString CityPages::blankFrame()
{
    return Html::page(QString(), QString());
}

QString CityPages::buttonsFrame()
{
    return u"<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
           u"charset=windows-1251\">\n<title>Кнопки</title></head>\n<body onload=\""
           u"window.getSelection().selectAllChildren(document.getElementById('sel'))\">\n"
           u"<span id=\"sel\">выделенный текст</span>\n</body></html>\n"_s;
}

QString CityPages::mainPage(const World &world, const QString &nick, int room, bool reloadOnline,
                            const QString &notice)
{
    const qsizetype index = world.playerIndex(nick);
    const QString worn = index < 0 ? QString() : world.players[index].wornSet;
    // "Инфо" opens the player's information in a new window, as the game's own links do.
    const QString info = u"<form name=\"links\"><input type=\"button\" name=\"info\" "
                         u"value=\"Инфо\" onclick=\"window.open('/inf.pl?login="_s +
                         QString::fromLatin1(FormQuery::encode(nick)) + u"')\"></form>"_s;
    QString rooms = u"<p id=\"rooms\">Вы в комнате: <b>"_s + Html::escape(world.roomTitleOf(room)) +
                    u"</b>.<br>\n"_s;
    for (int n = 1; n <= world.rooms.size(); ++n) {
        rooms += u"<a id=\"room%1\" href=\"/main.pl?goto=%1\">%2</a>\n"_s.arg(
            QString::number(n), Html::escape(world.rooms[n - 1]));
    }
    rooms += u"</p>\n"_s;
    if (reloadOnline) {
        rooms += u"<script>try{top.frames[4].location='"_s + FrameTable::onlineSource(room) +
                 u"';}catch(e){}</script>\n"_s;
    }
    return Html::page(
        kTitle,
        notice + u"<h2>Вателия</h2>\n<p>Добро пожаловать, <b>"_s + Html::escape(nick) +
            u"</b>!</p>\n<img src=\"/i/logo.gif\" alt=\"Вателия\">\n"_s +
            SetPages::wornLine(world, worn) +
            u"\n<p><a id=\"inventory\" href=\"/main.pl?edit=1\">Инвентарь</a>\n"
            u"<a id=\"fight\" href=\"/main.pl?fight=1\">В бой</a>\n"
            u"<a id=\"top\" href=\"/main.pl?top=1\">Обновить</a></p>\n"_s +
            rooms + MagicPages::links(world) + info + nestedFrame(world.frameDepth, 1),
        u"<script src=\"/js/magic.js\"></script>\n"_s);
}

QString CityPages::nestedFrame(int depth, int level)
{
    if (level > depth)
        return QString();
    return u"\n<iframe name=\"nest%1\" src=\"/nest.pl?level=%1&amp;depth=%2\"></iframe>"_s.arg(
        QString::number(level), QString::number(depth));
}

QString CityPages::nestPage(int depth, int level)
{
    return Html::page(u"Вложенная рамка"_s,
                      u"<p id=\"level\">Рамка %1 из %2</p>"_s.arg(level).arg(depth) +
                          nestedFrame(depth, level + 1));
}

QString CityPages::notice(const QString &id, const QString &text)
{
    return u"<p id=\"%1\">%2</p>\n"_s.arg(Html::escape(id), Html::escape(text));
}

QString CityPages::chatMessages(const QList<ChatLog::Said> &lines, qint64 newestId,
                                int pollMilliseconds)
{
    QString shown;
    for (const ChatLog::Said &line : lines)
        shown += line.html + u"<br>"_s;
    const QString head = u"<script>var newestLineId = %1; function am(t){ "
                         u"document.getElementById('msgs').insertAdjacentHTML('beforeend', t + "
                         u"'<br>'); }</script>\n"_s.arg(newestId);
    QString body = u"<div id=\"msgs\">"_s + shown + u"</div>"_s;
    if (pollMilliseconds > 0) {
        // One question at a time, and a line only once: a slow answer must not cross the next
        // question, and an id at or below newestLineId was shown already. The answer is JSON in
        // UTF-8, read as such whatever this page's own encoding.
        body += u"\n<script>(function(){ var asking = false; setInterval(function(){ "
                u"if (asking) return; asking = true; "
                u"fetch('/ch.pl?news&after=' + newestLineId, {cache: 'no-store'})"
                u".then(function(r){ if (!r.ok) throw new Error(r.status); return r.json(); })"
                u".then(function(news){ news.lines.forEach(function(line){ "
                u"if (line.id > newestLineId) { am(line.html); newestLineId = line.id; } }); "
                u"if (news.newest > newestLineId) newestLineId = news.newest; })"
                u".catch(function(){}).then(function(){ asking = false; }); }, %1); })();"
                u"</script>"_s.arg(pollMilliseconds);
    }
    return Html::page(u"Чат"_s, body, head);
}

QString CityPages::onlineList(const World &world, int room)
{
    QString calls;
    int count = 0;
    for (qsizetype i = 0; i < world.players.size(); ++i) {
        if (world.players[i].room != room)
            continue;
        calls += playerCall(world, i) + u'\n';
        ++count;
    }
    if (world.crowd.room == room) {
        calls.reserve(calls.size() + qsizetype(world.crowd.count) * (world.crowd.padding + 60));
        for (int n = 1; n <= world.crowd.count; ++n)
            calls += crowdCall(world, n) + u'\n';
        count += world.crowd.count;
    }
    const QString title = u"%1 (%2)"_s.arg(world.roomTitleOf(room), QString::number(count));
    return Html::page(u"Онлайн"_s,
                      u"<b id=\"room\">"_s + Html::escape(title) +
                          u"</b>\n<div id=\"list\"></div>\n<script>\n"_s + calls + u"</script>"_s,
                      u"<script>function w(n, id, a, c, l, r, t, tr){ var d = "
                      u"document.createElement('div'); d.textContent = n + ' [' + l + ']' + "
                      u"(t != 0 ? ' (' + tr + ')' : ''); "
                      u"document.getElementById('list').appendChild(d); }</script>\n"_s);
}

QString CityPages::chatInput(const World &world, const QString &echo)
{
    QString body = u"<form name=\"f1\" action=\"/ch.pl\" method=\"GET\">"
                   u"<input type=\"text\" name=\"text\" size=\"60\" value=\"%4\">"
                   u"<input type=\"hidden\" name=\"sys\" value=\"%1\">"
                   u"<input type=\"hidden\" name=\"om\" value=\"%2\">"
                   u"<input type=\"hidden\" name=\"lid\" value=\"%3\">"
                   u"<input type=\"submit\" name=\"go\" value=\"Сказать\"></form>"_s.arg(
                       Html::escape(world.chatSys), Html::escape(world.chatOm),
                       Html::escape(world.chatLid), Html::escape(world.chatDraft));
    if (!echo.isEmpty())
        body += u"\n<script>try{top.frames[3].am('"_s + echo + u"');}catch(e){}</script>"_s;
    return Html::page(u"Чат"_s, body);
}

QString CityPages::chatReply(const ChatLog::Said &said)
{
    // As the game's answer does, it empties the player's chat input.
    return Html::page(QString(), u"<script>try{top.slid("_s + said.id + u");top.frames[3].am('"_s +
                                     said.html +
                                     u"');top.frames[7].document.f1.text.value='';}catch(e){}"
                                     u"</script>"_s);
}

QString CityPages::information(const World &world, qsizetype playerIndex,
                               const QString &analysisSite)
{
    const Player &player = world.players[playerIndex];
    // The client takes the city from the text before the first "city</TD>", else "city</td>":
    // only the city's cell is in capitals, so it is found before a nick or a trauma that ends
    // in "city". "capital" gives no such cell, and the client keeps its own city.
    const QString city = u"<tr><td>Город</td><TD>%1</TD></tr>\n"_s.arg(Html::escape(player.city));
    const QString table =
        row(u"Персонаж"_s, Html::escape(player.nick)) +
        row(u"Номер"_s, World::playerId(playerIndex)) +
        row(u"Уровень"_s, QString::number(player.level)) +
        row(u"Склонность"_s, Html::escape(player.alignment)) +
        (player.clan.isEmpty() ? QString() : row(u"Клан"_s, Html::escape(player.clan))) + city +
        row(u"Травма"_s, player.trauma.isEmpty() ? u"нет"_s : Html::escape(player.trauma));
    const QString analysis = analysisSite + u"/statdesk/analyze.php?nick="_s +
                             QString::fromLatin1(FormQuery::encode(player.nick)) + u"&max_logs=7"_s;
    // The game titles the page of a clan's member in that clan's own words.
    const QString title = player.clan == u"Eldvar"_s
                              ? u"Клан Eldvar: Информация о персонаже "_s + player.nick
                              : u"Информация о "_s + player.nick;
    return Html::page(title, u"<table>\n"_s + table +
                                 u"</table>\n<p><a id=\"analysis\" target=\"_blank\" href=\""_s +
                                 Html::escape(analysis) + u"\">Анализ боев</a></p>"_s);
}

QString CityPages::noSuchPlayer(const QString &nick)
{
    return Html::page(u"Персонаж не найден"_s,
                      u"<p>Персонаж <b>"_s + Html::escape(nick) + u"</b> не найден.</p>"_s);
}

QString CityPages::finishedFights(const QString &label, const QString &nick)
{
    const QString who = Html::escape(nick);
    return Html::page(u"Завершенные бои"_s, u"<h3>Завершенные бои: "_s + who +
                                                u"</h3>\n<p id=\"city\">Город: "_s +
                                                Html::escape(label) + u"</p>\n<ol>\n<li>"_s + who +
                                                u" против Ann: победа</li>\n<li>"_s + who +
                                                u" против Bob: поражение</li>\n</ol>"_s);
}

QString CityPages::wrongPassword()
{
    return Html::page(kTitle, u"<h3>Неверный пароль</h3>\n<p><a href=\"/\">Назад</a></p>"_s);
}

} // namespace gamesim
