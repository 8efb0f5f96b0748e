// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SimRouter.h"

#include "ChatNews.h"
#include "CityPages.h"
#include "Cp1251.h"
#include "FormQuery.h"
#include "MagicPages.h"
#include "PlayRouter.h"
#include "SimHost.h"
#include "SitePages.h"
#include "SupportRouter.h"

#include <QRandomGenerator>

using namespace Qt::Literals::StringLiterals;

namespace gamesim {

namespace {

const QString kGuest = u"Гость"_s;

// A transparent 1x1 GIF.
const QByteArray kLogoGif = QByteArray::fromHex(
    "47494638396101000100800000000000ffffff21f90401000000002c00000000010001000002024401003b");

bool isDigits(QByteArrayView text)
{
    if (text.isEmpty())
        return false;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// The client puts the chat text last and escapes it ("&" as %26, "+" as %2B). A send that left
// an "&" of its text raw still gives the whole line: everything after the first "&text=" is
// the line, decoded as a form field.
QByteArray rawChatText(const QByteArray &query)
{
    const qsizetype at = query.indexOf("&text=");
    if (at >= 0)
        return query.sliced(at + 6);
    return query.startsWith("text=") ? query.sliced(5) : QByteArray();
}

SimResponse loggedIn(const QString &nick)
{
    SimResponse response = SimResponse::redirect("/");
    response.headers.append({"Set-Cookie", "nick=" + FormQuery::encode(nick) + "; Path=/"});
    return response;
}

} // namespace

SimRouter::SimRouter(World &world, ChatLog &chat, PlayRecords &records, quint16 port,
                     bool headersDecoded, qint64 elapsedSeconds)
    : m_world(world), m_chat(chat), m_records(records), m_port(port),
      m_headersDecoded(headersDecoded), m_elapsedSeconds(elapsedSeconds)
{}

SimResponse SimRouter::answer(const RecordedRequest &request)
{
    const qsizetype mark = request.target.indexOf('?');
    const QByteArray path = mark < 0 ? request.target : request.target.first(mark);
    const QByteArray query = mark < 0 ? QByteArray() : request.target.sliced(mark + 1);
    const QString label = SimHost::parse(request.host).label;
    if (label.isEmpty())
        return SimResponse::notFound();
    if (m_world.cities.contains(label, Qt::CaseInsensitive))
        return cityPage(label, request, path, query);
    return sitePage(label, path, query);
}

SimResponse SimRouter::cityPage(const QString &label, const RecordedRequest &request,
                                const QByteArray &path, const QByteArray &query)
{
    if (path == "/")
        return SimResponse::html(CityPages::frameset(
            m_world, QRandomGenerator::global()->generate(), m_world.roomOf(speaker(request))));
    if (path == "/frames/top.html")
        return SimResponse::html(CityPages::topFrame());
    if (path == "/frames/right.html")
        return SimResponse::html(CityPages::rightFrame());
    if (path == "/frames/blank.html")
        return SimResponse::html(CityPages::blankFrame());
    if (path == "/frames/buttons.html")
        return SimResponse::html(CityPages::buttonsFrame());
    if (path == "/main.pl")
        return mainPage(request, query);
    if (path == "/nest.pl") {
        const FormQuery fields(query);
        return SimResponse::html(CityPages::nestPage(qBound(0, fields.value("depth").toInt(), 1000),
                                                     fields.value("level").toInt()));
    }
    if (path == "/i/logo.gif")
        return SimResponse::gif(kLogoGif);
    if (path == "/js/magic.js")
        return SimResponse::script(MagicPages::script());
    if (path == "/ch.pl")
        return chatPage(request, query);
    if (path == "/enter.pl" && request.method == "POST")
        return enter(label, request.body);
    if (path == "/inf.pl")
        return information(query);
    if (path == "/zayavka.pl") // on every city: the page names the one it was asked on
        return SimResponse::html(
            CityPages::finishedFights(label, FormQuery(query).value("filter")));
    PlayRouter play(m_world, m_records);
    if (path == "/fight.pl")
        return play.fight(query);
    if (play.isMagicPage(path))
        return play.magic(speaker(request), query);
    return SimResponse::notFound();
}

SimResponse SimRouter::chatPage(const RecordedRequest &request, const QByteArray &query)
{
    const FormQuery fields(query);
    if (fields.has("qqq")) {
        const QString text = FormQuery::decode(rawChatText(query));
        if (text.trimmed().isEmpty())
            return SimResponse::html(CityPages::blankFrame());
        return SimResponse::html(CityPages::chatReply(m_chat.say(speaker(request), text)));
    }
    const QByteArray first = fields.firstName();
    if (first == "msgs")
        return SimResponse::html(CityPages::chatMessages(
            m_chat.seenBy(speaker(request)), m_chat.newestId(), m_world.chatPollMilliseconds));
    if (first == "news")
        return chatNews(request, fields);
    if (first == "online")
        return onlineList(fields);
    if (first == "input")
        return SimResponse::html(CityPages::chatInput(m_world));
    if (fields.has("text")) { // the form f1 itself, submitted
        const QString text = fields.value("text");
        if (text.trimmed().isEmpty())
            return SimResponse::html(CityPages::chatInput(m_world));
        return SimResponse::html(
            CityPages::chatInput(m_world, m_chat.say(speaker(request), text).html));
    }
    return SimResponse::notFound();
}

SimResponse SimRouter::chatNews(const RecordedRequest &request, const FormQuery &fields) const
{
    const QByteArray after = fields.raw("after");
    bool ok = isDigits(after);
    const qint64 afterId = ok ? after.toLongLong(&ok) : 0;
    if (!ok)
        return SimResponse::json(R"({"error":"after: the id of a line"})", 400);
    return SimResponse::json(
        ChatNews::json(m_chat.newsFor(speaker(request), afterId), m_chat.newestId()));
}

SimResponse SimRouter::mainPage(const RecordedRequest &request, const QByteArray &query)
{
    const QString nick = speaker(request);
    const qsizetype index = m_world.playerIndex(nick);
    bool moved = false;
    const FormQuery fields(query);
    PlayRouter play(m_world, m_records);
    if (fields.has("edit"))
        return play.inventory(nick);
    if (fields.has("skmp"))
        return play.putOn(nick, fields);
    if (fields.has("setdown"))
        return play.takeOff(nick);
    if (fields.has("fight"))
        return play.fightForm();
    if (fields.has("attack"))
        return play.attack(nick, fields);
    if (fields.has("goto") && index >= 0) {
        bool ok = false;
        const int room = fields.value("goto").toInt(&ok);
        if (ok && m_world.hasRoom(room)) {
            m_world.players[index].room = room;
            moved = true;
        }
    }
    return SimResponse::html(
        CityPages::mainPage(m_world, nick, index < 0 ? 1 : m_world.players[index].room, moved));
}

SimResponse SimRouter::onlineList(const FormQuery &fields) const
{
    // A room that is no number is a room nobody is in.
    bool ok = true;
    const int room = fields.has("room") ? fields.value("room").toInt(&ok) : 1;
    // A crowd makes a list of megabytes: it is made from this moment's world, but after the
    // world is let go, so that nothing else waits for it.
    return SimResponse::html(
        [world = shown(), room = ok ? room : 0] { return CityPages::onlineList(world, room); });
}

SimResponse SimRouter::enter(const QString &label, const QByteArray &body)
{
    // The client and the front page's form post the same: a form-encoded windows-1251 body.
    const FormQuery fields(body);
    const QString login = fields.value("login");
    const QString password = fields.value("psw");
    if (login.isEmpty())
        return SimResponse::html(CityPages::wrongPassword());
    const qsizetype index = m_world.playerIndex(login);
    if (index < 0) {
        // Anyone may play: an unknown login makes a new character on this city.
        m_world.players.append({login, password, label, 1, u"0"_s, QString()});
        return loggedIn(login);
    }
    if (m_world.players[index].password != password)
        return SimResponse::html(CityPages::wrongPassword());
    return loggedIn(m_world.players[index].nick);
}

SimResponse SimRouter::information(const QByteArray &query)
{
    QString asked;
    const qsizetype index = askedPlayer(
        FormQuery(query), isDigits(query) ? QString::fromLatin1(query) : QString(), asked);
    if (index < 0)
        return SimResponse::html(CityPages::noSuchPlayer(asked));
    return SimResponse::html(CityPages::information(shown(), index, siteUrl(u"analysis"_s)));
}

qsizetype SimRouter::askedPlayer(const FormQuery &fields, const QString &id, QString &asked) const
{
    if (fields.has("login")) {
        asked = fields.value("login");
        return m_world.playerIndex(asked);
    }
    asked = id;
    return id.isEmpty() ? -1 : m_world.playerIndexById(id);
}

SimResponse SimRouter::sitePage(const QString &label, const QByteArray &path,
                                const QByteArray &query)
{
    if (label == u"www"_s && path == "/") {
        const QString city = m_world.cities.isEmpty() ? u"capital"_s : m_world.cities.first();
        return SimResponse::html(SitePages::frontPage(cityUrl(city) + u"enter.pl"_s));
    }
    if (label == u"altinfo"_s && path == "/inf.php")
        return fullInformation(query);
    if (label == u"analysis"_s && path == "/statdesk/analyze.php")
        return SimResponse::html(SitePages::analysis(FormQuery(query).value("nick")));
    if (label == u"support"_s)
        return SupportRouter(m_world, m_port).answer(path, query);
    return SimResponse::notFound();
}

SimResponse SimRouter::fullInformation(const QByteArray &query)
{
    const FormQuery fields(query);
    QString asked;
    const qsizetype index =
        askedPlayer(fields, fields.has("id") ? fields.value("id") : QString(), asked);
    if (index < 0)
        return SimResponse::html(SitePages::noFullInformation(asked));
    return SimResponse::html(SitePages::fullInformation(m_world, index));
}

QString SimRouter::cityUrl(const QString &label) const
{
    return siteUrl(label) + u'/';
}

QString SimRouter::siteUrl(const QString &label) const
{
    return u"http://%1.localhost:%2"_s.arg(label, QString::number(m_port));
}

QString SimRouter::speaker(const RecordedRequest &request) const
{
    for (const auto &header : request.headers) {
        if (header.first.compare("Cookie", Qt::CaseInsensitive) != 0)
            continue;
        for (const QByteArray &cookie : header.second.split(';')) {
            const QByteArray pair = cookie.trimmed();
            if (pair.startsWith("nick=")) {
                // Set at login as percent-escaped windows-1251; decoding twice would turn a
                // "%41" of the nick itself into "A".
                const QByteArray value = pair.sliced(5);
                const QString nick = Cp1251::decode(
                    m_headersDecoded ? value : FormQuery::percentDecode(value, false));
                if (!nick.isEmpty())
                    return nick;
            }
        }
    }
    return kGuest;
}

} // namespace gamesim
