// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The readings of the game's information pages over arbitrary text, read both as UTF-8 and as
// windows-1251: the window titles give the nick whole for both title forms whatever it holds,
// the city walk reads as a plain reading of the cell does and never leaves a host label, and a
// full-information redirect stays on the alternative site.
#include "base/Windows1251.h"
#include "extrawindows/FinishedFightsCity.h"
#include "extrawindows/FullInfoRedirect.h"
#include "extrawindows/InfoTitle.h"
#include "gamesite/GameEndpoints.h"
#include "gamesite/SiteSettings.h"

#include "FuzzCheck.h"

#include <QRegularExpression>

#include <cstdint>

using namespace Qt::Literals::StringLiterals;

namespace {

void checkTitles(const QString &text)
{
    // Any title: the caption and the nick are its ends.
    check(text.endsWith(InfoTitle::entryText(text)));
    check(text.endsWith(InfoTitle::targetNick(text)));
    check(InfoTitle::isInfoPage(text) == text.contains(u"Информация о "_s));

    // The clan form gives the nick after its separator, whatever the nick holds.
    const QString clan = u"Клан Eldvar: Информация о персонаже"_s + text;
    check(InfoTitle::isInfoPage(clan));
    check(InfoTitle::entryText(clan) == text.mid(1));
    check(InfoTitle::targetNick(clan) == text.mid(1));

    // The plain form gives it whole unless the nick itself holds the clan phrase.
    const QString plain = u"Информация о "_s + text;
    check(InfoTitle::isInfoPage(plain));
    if (!text.contains(u"Клан Eldvar: Информация о "_s)) {
        check(InfoTitle::entryText(plain) == text);
        check(InfoTitle::targetNick(plain) == text);
    }
}

// The city the slow way: the cell's text from the last ">" before the match, blanks removed.
QString slowCity(const QString &html)
{
    qsizetype found = html.indexOf(u"city</TD>"_s);
    if (found < 0)
        found = html.indexOf(u"city</td>"_s);
    if (found < 0)
        return {};
    const qsizetype open = found == 0 ? -1 : html.lastIndexOf(u'>', found - 1);
    QString city = html.mid(open + 1, found - open - 1).remove(u' ') + u"city"_s;
    static const QRegularExpression label(u"\\A[A-Za-z0-9-]+\\z"_s);
    return label.match(city).hasMatch() ? city : QString();
}

void checkCity(const QString &text)
{
    check(FinishedFightsCity::find(text) == slowCity(text));

    // A city cell of the information page, the text before "city" as its word.
    const QString page = u"<tr><td>Город</td><TD>"_s + text + u"city</TD></tr>\n"_s;
    static const QRegularExpression word(u"\\A[A-Za-z0-9 -]*\\z"_s);
    if (word.match(text).hasMatch())
        check(FinishedFightsCity::find(page) == QString(text).remove(u' ') + u"city"_s);
}

void checkRedirect(const QString &text)
{
    // A redirect stays on the alternative site, its path fixed.
    static const GameEndpoints endpoints{SiteSettings()};
    const QUrl full = FullInfoRedirect::target(text, endpoints);
    if (full.isValid()) {
        check(full.host() == u"altinfo.localhost"_s && full.path() == u"/inf.php"_s);
        check(!full.hasFragment());
    }
}

void checkAll(QStringView view)
{
    const QString text = view.toString();
    checkTitles(text);
    checkCity(text);
    checkRedirect(text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Exact copies, so that AddressSanitizer sees any read past the end.
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString utf8 = QString::fromUtf8(bytes);
    checkAll(QStringView(utf8.constData(), utf8.size()));
    const QString cp1251 = Windows1251::decode(bytes);
    checkAll(QStringView(cp1251.constData(), cp1251.size()));
    return 0;
}
