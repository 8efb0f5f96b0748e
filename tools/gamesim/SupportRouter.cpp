// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SupportRouter.h"

#include "DownloadFile.h"
#include "FormQuery.h"
#include "SitePages.h"
#include "SupportPages.h"

using namespace Qt::Literals::StringLiterals;

namespace gamesim {

namespace {

const QByteArray kFiles = "/files/";
const QString kDefaultWord = u"дракон"_s;
constexpr int kDefaultLines = 1000;
constexpr int kMostLines = 100000;
constexpr int kDefaultEvery = 10;
constexpr int kMostEvery = 1000000;
constexpr qsizetype kLongestWord = 100;

// Reads the field `name` into `out` when the query has it: digits only, from `lowest` to
// `highest`. Otherwise says why in `error` (kept when already set).
void readNumber(const FormQuery &fields, QByteArrayView name, qint64 lowest, qint64 highest,
                qint64 &out, QString &error)
{
    if (!error.isEmpty() || !fields.has(name))
        return;
    const QByteArray raw = fields.raw(name);
    bool ok = !raw.isEmpty() && raw.size() <= 18;
    for (const char c : raw)
        ok = ok && c >= '0' && c <= '9';
    const qint64 value = ok ? raw.toLongLong(&ok) : 0;
    if (ok && value >= lowest && value <= highest) {
        out = value;
        return;
    }
    error = u"%1: целое число от %2 до %3"_s.arg(QString::fromLatin1(name), QString::number(lowest),
                                                 QString::number(highest));
}

SimResponse badRequest(const QString &why)
{
    return SimResponse::html(SupportPages::badRequest(why), 400);
}

} // namespace

SupportRouter::SupportRouter(const World &world, quint16 port) : m_world(world), m_port(port) {}

SimResponse SupportRouter::answer(const QByteArray &path, const QByteArray &query) const
{
    if (path == "/forum/viewforum.php")
        return SimResponse::html(SitePages::forum());
    if (path == "/Vatrel/vtl_version.html")
        return SimResponse::html(SitePages::versionPage());
    if (path == kFiles)
        return SimResponse::html(SupportPages::fileList());
    if (path.startsWith(kFiles))
        return download(path.sliced(kFiles.size()), query);
    const FormQuery fields(query);
    if (path == "/forum/long.php")
        return longTopic(fields);
    if (path == "/forum/twoframes.php") {
        const QString word = fields.has("word") ? fields.utf8OrWindows1251("word") : kDefaultWord;
        if (word.isEmpty() || word.size() > kLongestWord)
            return badRequest(u"word: от 1 до %1 знаков"_s.arg(kLongestWord));
        return SimResponse::html(SupportPages::twoFrames(word));
    }
    if (path == "/forum/links.php")
        return links();
    if (path == "/forum/images/logo.png")
        return SimResponse::png(SupportPages::imageLogo());
    if (path == "/forum/fullscreen.php")
        return SimResponse::html(SupportPages::fullScreen());
    if (path == "/forum/post.php")
        return SimResponse::html(SupportPages::post());
    return SimResponse::notFound();
}

SimResponse SupportRouter::download(const QByteArray &escapedName, const QByteArray &query) const
{
    const QString name = DownloadFile::nameOfPath(escapedName);
    if (name.isEmpty())
        return SimResponse::notFound();
    const FormQuery fields(query);
    qint64 size = DownloadFile::kDefaultSize;
    qint64 rate = 0;
    qint64 failAt = -1;
    QString error;
    readNumber(fields, "size", 0, DownloadFile::kMaxSize, size, error);
    readNumber(fields, "rate", 0, DownloadFile::kMaxSize, rate, error);
    readNumber(fields, "failAt", 0, DownloadFile::kMaxSize, failAt, error);
    if (!error.isEmpty())
        return badRequest(error);
    return SimResponse::file(DownloadFile(name, size, rate, failAt));
}

SimResponse SupportRouter::longTopic(const FormQuery &fields) const
{
    qint64 lines = kDefaultLines;
    qint64 every = kDefaultEvery;
    QString error;
    readNumber(fields, "lines", 0, kMostLines, lines, error);
    readNumber(fields, "every", 1, kMostEvery, every, error);
    const QString word = fields.has("word") ? fields.utf8OrWindows1251("word") : kDefaultWord;
    if (error.isEmpty() && (word.isEmpty() || word.size() > kLongestWord))
        error = u"word: от 1 до %1 знаков"_s.arg(kLongestWord);
    if (!error.isEmpty())
        return badRequest(error);
    // Made after the world is let go: a hundred thousand lines take a while.
    return SimResponse::html(
        [lines, word, every] { return SupportPages::longTopic(int(lines), word, int(every)); });
}

SimResponse SupportRouter::links() const
{
    const QString city = m_world.cities.isEmpty() ? u"capital"_s : m_world.cities.first();
    const QString nick = m_world.players.isEmpty() ? u"Ann"_s : m_world.players.first().nick;
    const QString info = u"http://%1.localhost:%2/inf.pl?login=%3"_s.arg(
        city, QString::number(m_port), QString::fromLatin1(FormQuery::encode(nick)));
    return SimResponse::html(SupportPages::links(info, nick));
}

} // namespace gamesim
