// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gamesite/SiteSettings.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

const QStringList kDefaultCities = {u"capital"_s,   u"sandcity"_s,  u"mooncity"_s, u"frostcity"_s,
                                    u"rivercity"_s, u"stonecity"_s, u"windcity"_s, u"ashcity"_s};

SiteSettings loadFrom(const QByteArray &ini)
{
    return TestFiles::siteSettingsFrom(ini);
}

} // namespace

class TestSiteSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void testPasswordKey_data();
    void testPasswordKey();
    void testDefaults_data();
    void testDefaults();
    void testDomainAndFrontPage_data();
    void testDomainAndFrontPage();
    void testCities_data();
    void testCities();
    void testSites_data();
    void testSites();
};

void TestSiteSettings::testPasswordKey_data()
{
    QTest::addColumn<QByteArray>("ini"); // empty: no file
    QTest::addColumn<int>("key");

    QTest::newRow("no file") << QByteArray() << 77;
    QTest::newRow("no key") << QByteArray("[sites]\nGameDomain=localhost:18080\n") << 77;
    QTest::newRow("set") << QByteArray("[sites]\nPasswordKey=200\n") << 200;
    QTest::newRow("zero") << QByteArray("[sites]\nPasswordKey=0\n") << 0;
    QTest::newRow("too large") << QByteArray("[sites]\nPasswordKey=256\n") << 77;
    QTest::newRow("negative") << QByteArray("[sites]\nPasswordKey=-1\n") << 77;
    QTest::newRow("not a number") << QByteArray("[sites]\nPasswordKey=abc\n") << 77;
    QTest::newRow("empty") << QByteArray("[sites]\nPasswordKey=\n") << 77;
    QTest::newRow("other group") << QByteArray("[other]\nPasswordKey=5\n") << 77;
}

void TestSiteSettings::testPasswordKey()
{
    QFETCH(QByteArray, ini);
    QFETCH(int, key);
    QCOMPARE(int(loadFrom(ini).passwordKey()), key);
}

void TestSiteSettings::testDefaults_data()
{
    QTest::addColumn<QByteArray>("ini");

    QTest::newRow("no file") << QByteArray();
    QTest::newRow("empty group") << QByteArray("[sites]\n");
    QTest::newRow("keys of another group") << QByteArray("[other]\nGameDomain=example.test\n"
                                                         "Cities=a,b\nSupportSite=\n");
}

// A missing file, and a default-constructed record, both give the table's defaults.
void TestSiteSettings::testDefaults()
{
    QFETCH(QByteArray, ini);
    for (const SiteSettings &settings : {loadFrom(ini), SiteSettings()}) {
        QCOMPARE(settings.gameDomain(), u"localhost:18080"_s);
        QCOMPARE(settings.cities(), kDefaultCities);
        QCOMPARE(settings.defaultCityServer(), u"capital"_s);
        QCOMPARE(settings.frontPage(), u"http://www.localhost:18080/"_s);
        QCOMPARE(settings.altInfoSite(), u"http://altinfo.localhost:18080"_s);
        QCOMPARE(settings.analysisSite(), u"http://analysis.localhost:18080"_s);
        QCOMPARE(settings.supportSite(), u"http://support.localhost:18080"_s);
        QCOMPARE(int(settings.passwordKey()), 77);
    }
}

void TestSiteSettings::testDomainAndFrontPage_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("domain");
    QTest::addColumn<QString>("frontPage");

    QTest::newRow("domain set") << QByteArray("[sites]\nGameDomain=example.test\n")
                                << u"example.test"_s << u"http://www.example.test/"_s;
    QTest::newRow("with port and blanks") << QByteArray("[sites]\nGameDomain =  game.test:8080  \n")
                                          << u"game.test:8080"_s << u"http://www.game.test:8080/"_s;
    QTest::newRow("trailing slashes dropped") << QByteArray("[sites]\nGameDomain=example.test//\n")
                                              << u"example.test"_s << u"http://www.example.test/"_s;
    QTest::newRow("empty domain takes the default")
        << QByteArray("[sites]\nGameDomain=\n") << u"localhost:18080"_s
        << u"http://www.localhost:18080/"_s;
    QTest::newRow("front page set") << QByteArray("[sites]\nGameDomain=example.test\n"
                                                  "FrontPage=http://start.example.test/index\n")
                                    << u"example.test"_s << u"http://start.example.test/index"_s;
    QTest::newRow("front page with a comma kept whole")
        << QByteArray("[sites]\nFrontPage=http://x.test/?a=1,2\n") << u"localhost:18080"_s
        << u"http://x.test/?a=1,2"_s;
    QTest::newRow("empty front page is derived")
        << QByteArray("[sites]\nGameDomain=example.test\nFrontPage=\n") << u"example.test"_s
        << u"http://www.example.test/"_s;
}

void TestSiteSettings::testDomainAndFrontPage()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, domain);
    QFETCH(QString, frontPage);
    const SiteSettings settings = loadFrom(ini);
    QCOMPARE(settings.gameDomain(), domain);
    QCOMPARE(settings.frontPage(), frontPage);
}

void TestSiteSettings::testCities_data()
{
    QTest::addColumn<QByteArray>("value"); // of Cities
    QTest::addColumn<QStringList>("cities");

    const QStringList eight = {u"a1"_s, u"b2"_s, u"c3"_s, u"d4"_s,
                               u"e5"_s, u"f6"_s, u"g7"_s, u"h8"_s};
    QTest::newRow("eight") << QByteArray("a1,b2,c3,d4,e5,f6,g7,h8") << eight;
    QTest::newRow("more than eight: the first eight")
        << QByteArray("a1,b2,c3,d4,e5,f6,g7,h8,i9,j10") << eight;
    QTest::newRow("fewer: filled from the defaults")
        << QByteArray("north,south")
        << QStringList{u"north"_s,    u"south"_s,     u"capital"_s,   u"sandcity"_s,
                       u"mooncity"_s, u"frostcity"_s, u"rivercity"_s, u"stonecity"_s};
    QTest::newRow("one, which is the default city")
        << QByteArray("north")
        << QStringList{u"north"_s,     u"capital"_s,   u"sandcity"_s,  u"mooncity"_s,
                       u"frostcity"_s, u"rivercity"_s, u"stonecity"_s, u"windcity"_s};
    QTest::newRow("a default given later is not repeated")
        << QByteArray("mooncity,north,Capital")
        << QStringList{u"mooncity"_s,  u"north"_s,     u"Capital"_s,   u"sandcity"_s,
                       u"frostcity"_s, u"rivercity"_s, u"stonecity"_s, u"windcity"_s};
    QTest::newRow("empty, blank and repeated entries skipped")
        << QByteArray(",  north , ,NORTH,,south,")
        << QStringList{u"north"_s,    u"south"_s,     u"capital"_s,   u"sandcity"_s,
                       u"mooncity"_s, u"frostcity"_s, u"rivercity"_s, u"stonecity"_s};
    QTest::newRow("entries that cannot be host labels skipped")
        << QByteArray("no.dot,sp ace,\xd0\xb3\xd0\xbe\xd1\x80\xd0\xbe\xd0\xb4,a/b,"
                      "x234567890123456789012345678901,"
                      "x23456789012345678901234567890,ok-1")
        << QStringList{u"x23456789012345678901234567890"_s,
                       u"ok-1"_s,
                       u"capital"_s,
                       u"sandcity"_s,
                       u"mooncity"_s,
                       u"frostcity"_s,
                       u"rivercity"_s,
                       u"stonecity"_s};
    QTest::newRow("empty value: the defaults") << QByteArray("") << kDefaultCities;
    QTest::newRow("quoted: one entry with commas, skipped")
        << QByteArray("\"north,south\"") << kDefaultCities;
}

void TestSiteSettings::testCities()
{
    QFETCH(QByteArray, value);
    QFETCH(QStringList, cities);
    const SiteSettings settings = loadFrom("[sites]\nCities=" + value + "\n");
    QCOMPARE(settings.cities(), cities);
    QCOMPARE(settings.defaultCityServer(), cities.constFirst());
}

void TestSiteSettings::testSites_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("altInfo");
    QTest::addColumn<QString>("analysis");
    QTest::addColumn<QString>("support");

    QTest::newRow("set") << QByteArray("[sites]\nAltInfoSite=http://info.test\n"
                                       "AnalysisSite=https://stats.test:81\n"
                                       "SupportSite=http://help.test\n")
                         << u"http://info.test"_s << u"https://stats.test:81"_s
                         << u"http://help.test"_s;
    QTest::newRow("empty means none, missing means default")
        << QByteArray("[sites]\nAltInfoSite=\nAnalysisSite=\"\"\n") << QString() << QString()
        << u"http://support.localhost:18080"_s;
    QTest::newRow("trailing slashes dropped")
        << QByteArray("[sites]\nAltInfoSite=http://info.test/\nAnalysisSite=http://s.test//\n"
                      "SupportSite=/\n")
        << u"http://info.test"_s << u"http://s.test"_s << QString();
    QTest::newRow("no scheme: http")
        << QByteArray("[sites]\nAltInfoSite=info.test\nAnalysisSite=  stats.test:81  \n")
        << u"http://info.test"_s << u"http://stats.test:81"_s
        << u"http://support.localhost:18080"_s;
}

void TestSiteSettings::testSites()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, altInfo);
    QFETCH(QString, analysis);
    QFETCH(QString, support);
    const SiteSettings settings = loadFrom(ini);
    QCOMPARE(settings.altInfoSite(), altInfo);
    QCOMPARE(settings.analysisSite(), analysis);
    QCOMPARE(settings.supportSite(), support);
}

QTEST_GUILESS_MAIN(TestSiteSettings)
#include "TestSiteSettings.moc"
