// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "extrawindows/FinishedFightsCity.h"
#include "extrawindows/FullInfoRedirect.h"
#include "extrawindows/InfoTitle.h"
#include "extrawindows/LoadProgress.h"
#include "gamesite/GameEndpoints.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

GameEndpoints endpointsFrom(const QByteArray &ini)
{
    return GameEndpoints(TestFiles::siteSettingsFrom(ini));
}

const QByteArray kSites = "[sites]\nGameDomain=game.test\nAltInfoSite=http://alt.test\n";

} // namespace

// What an extra window reads from the pages it shows: titles, the city of the finished
// fights, the redirect to full information, the progress bar.
class TestInfoPages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void testTitles_data();
    void testTitles();
    void testFinishedFightsCity_data();
    void testFinishedFightsCity();
    void testFullInfoRedirect_data();
    void testFullInfoRedirect();
    void testNoAlternativeSite();
    void testProgress_data();
    void testProgress();
};

void TestInfoPages::testTitles_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("nick");
    QTest::addColumn<bool>("infoPage");

    QTest::newRow("information") << u"Информация о Bob"_s << u"Bob"_s << u"Bob"_s << true;
    QTest::newRow("nick with blanks")
        << u"Информация о Old Bob"_s << u"Old Bob"_s << u"Old Bob"_s << true;
    QTest::newRow("clan form") << u"Клан Eldvar: Информация о персонаже Кира"_s << u"Кира"_s
                               << u"Кира"_s << true;
    QTest::newRow("clan form, another separator")
        << u"Клан Eldvar: Информация о персонаже:Кира"_s << u"Кира"_s << u"Кира"_s << true;
    QTest::newRow("other title") << u"Форум"_s << u"Форум"_s << QString() << false;
    QTest::newRow("long other title")
        << u"Анализ боев игрока"_s << u"Анализ боев игрока"_s << u"грока"_s << false;
    // The phrase without its blank names an entry but offers no commands.
    QTest::newRow("phrase at the end") << u"Информация о"_s << QString() << QString() << false;
    // The cut is taken from the start whatever stands before the phrase.
    QTest::newRow("phrase inside")
        << u"Вся Информация о Bob"_s << u"я о Bob"_s << u"я о Bob"_s << true;
    QTest::newRow("empty") << QString() << QString() << QString() << false;
}

void TestInfoPages::testTitles()
{
    QFETCH(QString, title);
    QFETCH(QString, entry);
    QFETCH(QString, nick);
    QFETCH(bool, infoPage);

    QCOMPARE(InfoTitle::entryText(title), entry);
    QCOMPARE(InfoTitle::isInfoPage(title), infoPage);
    if (infoPage || !nick.isEmpty())
        QCOMPARE(InfoTitle::targetNick(title), nick);
}

void TestInfoPages::testFinishedFightsCity_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("city");

    QTest::newRow("word and blank") << u"<TR><TD>Foo city</TD></TR>"_s << u"Foocity"_s;
    QTest::newRow("one word") << u"<td>Город</td><TD>sandcity</TD>"_s << u"sandcity"_s;
    QTest::newRow("lower case") << u"<td>moon city</td>"_s << u"mooncity"_s;
    QTest::newRow("upper case wins over an earlier lower case")
        << u"<td>a city</td><TD>b city</TD>"_s << u"bcity"_s;
    QTest::newRow("none") << u"<td>capital</td>"_s << QString();
    QTest::newRow("at the start") << u"city</TD>"_s << u"city"_s;
    QTest::newRow("no cell start") << u"Sun  city</TD>"_s << u"Suncity"_s;
    QTest::newRow("another host is no city") << u"<TD>evil.example/x?city</TD>"_s << QString();
    QTest::newRow("empty page") << QString() << QString();
}

void TestInfoPages::testFinishedFightsCity()
{
    QFETCH(QString, html);
    QFETCH(QString, city);
    QCOMPARE(FinishedFightsCity::find(html), city);
}

void TestInfoPages::testFullInfoRedirect_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("target");

    QTest::newRow("by login") << u"http://capital.game.test/inf.pl?login=Bob"_s
                              << u"http://alt.test/inf.php?login=Bob"_s;
    QTest::newRow("by key") << u"http://capital.game.test/inf.pl?12345678"_s
                            << u"http://alt.test/inf.php?id=12345678"_s;
    QTest::newRow("Cyrillic login, escaped as the event gives it")
        << u"http://capital.game.test/inf.pl?login=%CA%E8%F0%E0"_s
        << u"http://alt.test/inf.php?login=%CA%E8%F0%E0"_s;
    QTest::newRow("other fields pass as they stand")
        << u"http://capital.game.test/inf.pl?login=Bob&x=1"_s
        << u"http://alt.test/inf.php?login=Bob&x=1"_s;
    QTest::newRow("an escaped ampersand stays in the nick")
        << u"http://capital.game.test/inf.pl?login=A%26B&x=%2B1#top"_s
        << u"http://alt.test/inf.php?login=A%26B&x=%2B1#top"_s;
    QTest::newRow("by key, with another field") << u"http://capital.game.test/inf.pl?12345678&y=2"_s
                                                << u"http://alt.test/inf.php?id=12345678&y=2"_s;
    QTest::newRow("empty nick before another field")
        << u"http://capital.game.test/inf.pl?login=&x=1"_s
        << u"http://alt.test/inf.php?login=&x=1"_s;
    QTest::newRow("another page") << u"http://capital.game.test/main.pl?login=Bob"_s << QString();
    QTest::newRow("another domain") << u"http://capital.other.test/inf.pl?login=Bob"_s << QString();
    QTest::newRow("the alternative page itself")
        << u"http://alt.test/inf.php?login=Bob"_s << QString();
}

void TestInfoPages::testFullInfoRedirect()
{
    QFETCH(QString, address);
    QFETCH(QString, target);
    const QUrl url = FullInfoRedirect::target(address, endpointsFrom(kSites));
    QCOMPARE(QString::fromLatin1(url.toEncoded()), target);
}

void TestInfoPages::testNoAlternativeSite()
{
    const GameEndpoints endpoints = endpointsFrom("[sites]\nGameDomain=game.test\nAltInfoSite=\n");
    QVERIFY(!FullInfoRedirect::target(u"http://capital.game.test/inf.pl?login=Bob"_s, endpoints)
                 .isValid());
}

void TestInfoPages::testProgress_data()
{
    QTest::addColumn<int>("progress");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("percent"); // -2: the bar is left as it is

    QTest::newRow("maximum 0") << 50 << 0 << -2;
    QTest::newRow("done") << -1 << 10000 << 100;
    QTest::newRow("done, maximum 0") << -1 << 0 << -2;
    QTest::newRow("half") << 5000 << 10000 << 50;
    QTest::newRow("truncated") << 2 << 3 << 66;
    QTest::newRow("large values") << 2000000000 << 2000000000 << 100;
}

void TestInfoPages::testProgress()
{
    QFETCH(int, progress);
    QFETCH(int, max);
    QFETCH(int, percent);
    QCOMPARE(LoadProgress::percent(progress, max).value_or(-2), percent);
}

QTEST_GUILESS_MAIN(TestInfoPages)
#include "TestInfoPages.moc"
