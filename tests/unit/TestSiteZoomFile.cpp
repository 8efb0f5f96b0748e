// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/SiteZoomFile.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

using Percents = QMap<QString, int>;

// "host=percent, ..." in the map's order, for readable failures.
QString shown(const Percents &percents)
{
    QStringList sites;
    for (auto site = percents.cbegin(); site != percents.cend(); ++site)
        sites.append(u"%1=%2"_s.arg(site.key()).arg(site.value()));
    return sites.join(u", "_s);
}

// `count` sites at 125 %, one line each, numbered from `first`.
QByteArray siteLines(int count, int first = 0)
{
    QByteArray lines;
    for (int i = first; i < first + count; ++i)
        lines += "s" + QByteArray::number(i).rightJustified(4, '0') + ".localhost=125\n";
    return lines;
}

// `count` distinct sites with the longest host a key may have (253 bytes), at 500 %.
Percents longestSites(int count)
{
    Percents percents;
    for (int i = 0; i < count; ++i)
        percents.insert(u"s%1."_s.arg(i, 4, 10, QChar(u'0')) + QString(247, u'x'), 500);
    return percents;
}

} // namespace

class TestSiteZoomFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void testMissingFileHoldsNoZoom();
    void testSiteKey_data();
    void testSiteKey();
    void testRoundTrip_data();
    void testRoundTrip();
    void testRead_data();
    void testRead();
    void testReadLimits_data();
    void testReadLimits();
    void testWriteLimit();
    void testUnreadable();
    void testWriteFailureKeepsOldFile();

private:
    QString path() const { return m_dir->filePath(SiteZoomFile::fileName()); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSiteZoomFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestSiteZoomFile::testMissingFileHoldsNoZoom()
{
    QCOMPARE(SiteZoomFile::fileName(), u"zoom.ini"_s);
    const Result<Percents> read = SiteZoomFile::read(path());
    QVERIFY2(read.ok(), qPrintable(read.error()));
    QVERIFY(read.value().isEmpty());
    QVERIFY(!QFileInfo::exists(path())); // reading creates nothing
}

void TestSiteZoomFile::testSiteKey_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("key"); // empty: no key

    QTest::newRow("game city") << u"capital.localhost"_s << u"capital.localhost"_s;
    QTest::newRow("upper case folded") << u"Capital.LocalHost"_s << u"capital.localhost"_s;
    QTest::newRow("one label") << u"localhost"_s << u"localhost"_s;
    QTest::newRow("IPv4 address") << u"127.0.0.1"_s << u"127.0.0.1"_s;
    QTest::newRow("hyphens") << u"my-site.ex-ample"_s << u"my-site.ex-ample"_s;
    QTest::newRow("ACE form") << u"xn--80ak6aa92e.xn--p1ai"_s << u"xn--80ak6aa92e.xn--p1ai"_s;
    QTest::newRow("Cyrillic folded") << u"СТОЛИЦА.РФ"_s << u"столица.рф"_s;
    QTest::newRow("Devanagari with vowel signs") << u"उदाहरण.परीक्षा"_s << u"उदाहरण.परीक्षा"_s;
    QTest::newRow("letter beyond the BMP folded")
        << u"\U00010400.example"_s << u"\U00010428.example"_s;
    QTest::newRow("253 bytes") << QString(253, u'a') << QString(253, u'a');
    QTest::newRow("252 bytes of Cyrillic") << QString(126, u'ж') << QString(126, u'ж');

    const QString none;
    QTest::newRow("empty") << u""_s << none;
    QTest::newRow("254 bytes") << QString(254, u'a') << none;
    QTest::newRow("254 bytes of Cyrillic") << QString(127, u'ж') << none;
    QTest::newRow("IPv6 literal") << u"::1"_s << none;
    QTest::newRow("IPv6 in brackets") << u"[::1]"_s << none;
    QTest::newRow("port") << u"localhost:18080"_s << none;
    QTest::newRow("equals sign") << u"a=b.localhost"_s << none;
    QTest::newRow("space") << u"a b.localhost"_s << none;
    QTest::newRow("no-break space") << u"a\u00A0b.localhost"_s << none;
    QTest::newRow("zero-width space") << u"a\u200Bb.localhost"_s << none;
    QTest::newRow("tab") << u"a\tb.localhost"_s << none;
    QTest::newRow("line feed") << u"a\nb.localhost"_s << none;
    QTest::newRow("carriage return") << u"a.localhost\r"_s << none;
    QTest::newRow("underscore") << u"a_b.localhost"_s << none;
    QTest::newRow("slash") << u"a/b"_s << none;
    QTest::newRow("at sign") << u"user@a.localhost"_s << none;
    QTest::newRow("symbol") << u"\U0001F600.localhost"_s << none;
    QTest::newRow("replacement character") << u"\uFFFD.localhost"_s << none;
    QTest::newRow("leading dot") << u".localhost"_s << none;
    QTest::newRow("trailing dot") << u"localhost."_s << none;
    QTest::newRow("two dots") << u"a..localhost"_s << none;
    QTest::newRow("dot alone") << u"."_s << none;
}

void TestSiteZoomFile::testSiteKey()
{
    QFETCH(QString, host);
    QFETCH(QString, key);
    QCOMPARE(SiteZoomFile::siteKey(host), key);
}

void TestSiteZoomFile::testRoundTrip_data()
{
    QTest::addColumn<Percents>("written");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Percents>("readBack");

    QTest::newRow("nothing") << Percents() << QByteArray() << Percents();
    QTest::newRow("one site") << Percents{{u"capital.localhost"_s, 125}}
                              << QByteArray("capital.localhost=125\n")
                              << Percents{{u"capital.localhost"_s, 125}};
    QTest::newRow("sorted by host, the default left out")
        << Percents{{u"b.localhost"_s, 90},
                    {u"a.localhost"_s, 150},
                    {u"c.localhost"_s, 100},
                    {u"10.0.0.1"_s, 33}}
        << QByteArray("10.0.0.1=33\na.localhost=150\nb.localhost=90\n")
        << Percents{{u"10.0.0.1"_s, 33}, {u"a.localhost"_s, 150}, {u"b.localhost"_s, 90}};
    QTest::newRow("every step but the default")
        << Percents{{u"a"_s, 25},  {u"b"_s, 33},  {u"c"_s, 50},  {u"d"_s, 67},
                    {u"e"_s, 75},  {u"f"_s, 80},  {u"g"_s, 90},  {u"h"_s, 110},
                    {u"i"_s, 125}, {u"j"_s, 150}, {u"k"_s, 175}, {u"l"_s, 200},
                    {u"m"_s, 250}, {u"n"_s, 300}, {u"o"_s, 400}, {u"p"_s, 500}}
        << QByteArray("a=25\nb=33\nc=50\nd=67\ne=75\nf=80\ng=90\nh=110\ni=125\nj=150\nk=175\n"
                      "l=200\nm=250\nn=300\no=400\np=500\n")
        << Percents{{u"a"_s, 25},  {u"b"_s, 33},  {u"c"_s, 50},  {u"d"_s, 67},
                    {u"e"_s, 75},  {u"f"_s, 80},  {u"g"_s, 90},  {u"h"_s, 110},
                    {u"i"_s, 125}, {u"j"_s, 150}, {u"k"_s, 175}, {u"l"_s, 200},
                    {u"m"_s, 250}, {u"n"_s, 300}, {u"o"_s, 400}, {u"p"_s, 500}};
    QTest::newRow("percents clamped")
        << Percents{{u"a"_s, 0}, {u"b"_s, 9999}, {u"c"_s, -7}, {u"d"_s, 123}}
        << QByteArray("a=25\nb=500\nc=25\nd=123\n")
        << Percents{{u"a"_s, 25}, {u"b"_s, 500}, {u"c"_s, 25}, {u"d"_s, 123}};
    QTest::newRow("keys folded, what is no host left out")
        << Percents{{u"Capital.Localhost"_s, 125}, {u"::1"_s, 150},     {u""_s, 90}, {u"a b"_s, 75},
                    {u"localhost:18080"_s, 110},   {u"a\nb=500"_s, 110}}
        << QByteArray("capital.localhost=125\n") << Percents{{u"capital.localhost"_s, 125}};
    QTest::newRow("any script, in UTF-8")
        << Percents{{u"СТОЛИЦА.РФ"_s, 125}, {u"capital.localhost"_s, 90}}
        << QByteArray("capital.localhost=90\n"
                      "\xD1\x81\xD1\x82\xD0\xBE\xD0\xBB\xD0\xB8\xD1\x86\xD0\xB0."
                      "\xD1\x80\xD1\x84=125\n")
        << Percents{{u"capital.localhost"_s, 90}, {u"столица.рф"_s, 125}};
    QTest::newRow("two keys of one site: the later wins")
        << Percents{{u"A.localhost"_s, 125}, {u"a.localhost"_s, 150}}
        << QByteArray("a.localhost=150\n") << Percents{{u"a.localhost"_s, 150}};
}

void TestSiteZoomFile::testRoundTrip()
{
    QFETCH(Percents, written);
    QFETCH(QByteArray, bytes);
    QFETCH(Percents, readBack);
    const Status status = SiteZoomFile::write(path(), written);
    QVERIFY2(status.ok(), qPrintable(status.error()));
    QCOMPARE(TestFiles::readAll(path()), bytes);
#ifdef Q_OS_UNIX
    QCOMPARE(TestFiles::modeBits(path()), 0600);
#endif
    const Result<Percents> read = SiteZoomFile::read(path());
    QVERIFY2(read.ok(), qPrintable(read.error()));
    QCOMPARE(shown(read.value()), shown(readBack));
}

void TestSiteZoomFile::testRead_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Percents>("expected");

    QTest::newRow("empty file") << QByteArray() << Percents();
    QTest::newRow("no last line end") << QByteArray("a.localhost=125\nb.localhost=90")
                                      << Percents{{u"a.localhost"_s, 125}, {u"b.localhost"_s, 90}};
    QTest::newRow("Windows line ends") << QByteArray("a.localhost=125\r\nb.localhost=90\r\n")
                                       << Percents{{u"a.localhost"_s, 125}, {u"b.localhost"_s, 90}};
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF"
                                                   "a.localhost=125\n")
                                     << Percents{{u"a.localhost"_s, 125}};
    QTest::newRow("blank lines and blanks around")
        << QByteArray("\n  \na.localhost = 125 \n\n\t\n\tb.localhost=\t90\n\n")
        << Percents{{u"a.localhost"_s, 125}, {u"b.localhost"_s, 90}};
    QTest::newRow("junk lines skipped")
        << QByteArray("[zoom]\n# note\njunk\n=125\n125\na.localhost\na.localhost=\n"
                      "a.localhost=b=125\nb.localhost=75\n")
        << Percents{{u"b.localhost"_s, 75}};
    QTest::newRow("hosts with forbidden characters skipped")
        << QByteArray("[::1]=125\n::1=125\nlocalhost:18080=125\na b.localhost=125\n"
                      "a_b.localhost=125\na..b=125\nlocalhost.=125\n"
                      "\xF0\x9F\x98\x80.localhost=125\nc.localhost=110\n")
        << Percents{{u"c.localhost"_s, 110}};
    QTest::newRow("invalid UTF-8 skipped")
        << QByteArray("\xFF\xFE.localhost=125\nb=90\n") << Percents{{u"b"_s, 90}};
    QTest::newRow("NUL in a host skipped")
        << QByteArray("a\0b=125\nc=90\n", 13) << Percents{{u"c"_s, 90}};
    QTest::newRow("hosts folded") << QByteArray(
                                         "Capital.LOCALHOST=125\n"
                                         "\xD0\xA1\xD0\xA2\xD0\x9E\xD0\x9B\xD0\x98\xD0\xA6\xD0\x90."
                                         "\xD0\xA0\xD0\xA4=150\n") // СТОЛИЦА.РФ
                                  << Percents{{u"capital.localhost"_s, 125},
                                              {u"столица.рф"_s, 150}};
    QTest::newRow("one site in two cases: the last wins")
        << QByteArray("A.localhost=125\na.localhost=150\n") << Percents{{u"a.localhost"_s, 150}};
    QTest::newRow("percents out of range clamped")
        << QByteArray("a=0\nb=24\nc=501\nd=-5\ne=99999999999999999999999\n"
                      "f=-99999999999999999999999\ng=+110\nh=0125\n")
        << Percents{{u"a"_s, 25},  {u"b"_s, 25}, {u"c"_s, 500}, {u"d"_s, 25},
                    {u"e"_s, 500}, {u"f"_s, 25}, {u"g"_s, 110}, {u"h"_s, 125}};
    QTest::newRow("not a whole number skipped")
        << QByteArray("a=abc\nb=12.5\nc=125%\nd=1e3\ne=0x7d\nf=1 25\ng=\xD9\xA3\xD9\xA3\nh=\n"
                      "i=nan\nj=inf\n")
        << Percents();
    QTest::newRow("the last of a host wins")
        << QByteArray("a=125\nb=90\na=150\n") << Percents{{u"a"_s, 150}, {u"b"_s, 90}};
    QTest::newRow("a later default removes the site")
        << QByteArray("a=125\nb=90\na=100\n") << Percents{{u"b"_s, 90}};
    QTest::newRow("a skipped line keeps the earlier")
        << QByteArray("a=125\na=abc\nA..=150\n") << Percents{{u"a"_s, 125}};
    QTest::newRow("the default is no entry")
        << QByteArray("a=100\nb=125\n") << Percents{{u"b"_s, 125}};
}

void TestSiteZoomFile::testRead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Percents, expected);
    TestFiles::writeAll(path(), bytes);
    const Result<Percents> read = SiteZoomFile::read(path());
    QVERIFY2(read.ok(), qPrintable(read.error()));
    QCOMPARE(shown(read.value()), shown(expected));
}

void TestSiteZoomFile::testReadLimits_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("sites");       // -1: the read fails
    QTest::addColumn<QString>("because"); // a part of the error

    QByteArray atLimit = siteLines(SiteZoomFile::MaxSites);
    atLimit += QByteArray(SiteZoomFile::ReadLimit - atLimit.size() - 1, '#') + '\n';
    QCOMPARE(qint64(atLimit.size()), SiteZoomFile::ReadLimit);

    QTest::newRow("the most sites in a file at the limit") << atLimit << 1000 << QString();
    QTest::newRow("a byte past the limit") << atLimit + '\n' << -1 << u"256 КБ"_s;
    QTest::newRow("a site too many") << siteLines(1001) << -1 << u"1000 сайтов"_s;
    QTest::newRow("a line more, a repeat") << siteLines(1000) + "S0000.localhost=150\n"
                                           << 1000 << QString();
    QTest::newRow("a line more, at the default") << siteLines(1000) + "extra.localhost=100\n"
                                                 << 1000 << QString();
    QTest::newRow("a line more, no host") << siteLines(1000) + "::1=150\n" << 1000 << QString();
}

void TestSiteZoomFile::testReadLimits()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, sites);
    QFETCH(QString, because);
    TestFiles::writeAll(path(), bytes);
    const Result<Percents> read = SiteZoomFile::read(path());
    if (sites >= 0) {
        QVERIFY2(read.ok(), qPrintable(read.error()));
        QCOMPARE(read.value().size(), sites);
        QCOMPARE(read.value().value(u"s0999.localhost"_s), 125);
        return;
    }
    QVERIFY(!read.ok());
    QVERIFY2(read.error().contains(SiteZoomFile::fileName()), qPrintable(read.error()));
    QVERIFY2(read.error().contains(because), qPrintable(read.error()));
    QCOMPARE(TestFiles::readAll(path()), bytes); // left for the player, as it was
}

void TestSiteZoomFile::testWriteLimit()
{
    // The most sites with the longest hosts: what a write makes, a read takes back whole.
    Percents percents = longestSites(SiteZoomFile::MaxSites);
    const Status written = SiteZoomFile::write(path(), percents);
    QVERIFY2(written.ok(), qPrintable(written.error()));
    QVERIFY(QFileInfo(path()).size() <= SiteZoomFile::ReadLimit);
    const Result<Percents> read = SiteZoomFile::read(path());
    QVERIFY2(read.ok(), qPrintable(read.error()));
    QVERIFY(read.value() == percents);

    // One more is refused as a whole, and the file stays.
    const QByteArray held = TestFiles::readAll(path());
    percents.insert(u"one.more"_s, 125);
    const Status tooMany = SiteZoomFile::write(path(), percents);
    QVERIFY(!tooMany.ok());
    QVERIFY2(tooMany.error().contains(SiteZoomFile::fileName()), qPrintable(tooMany.error()));
    QVERIFY2(tooMany.error().contains(u"1000"_s), qPrintable(tooMany.error()));
    QCOMPARE(TestFiles::readAll(path()), held);

    // Sites at the default or without a host do not count.
    percents.insert(u"one.more"_s, 100);
    percents.insert(u"[::1]"_s, 125);
    const Status notCounted = SiteZoomFile::write(path(), percents);
    QVERIFY2(notCounted.ok(), qPrintable(notCounted.error()));
}

void TestSiteZoomFile::testUnreadable()
{
    // A directory where the file should be: an error to show, not "no zoom" in silence.
    QVERIFY(QDir(m_dir->path()).mkdir(SiteZoomFile::fileName()));
    const Result<Percents> read = SiteZoomFile::read(path());
    QVERIFY(!read.ok());
    QVERIFY2(read.error().contains(SiteZoomFile::fileName()), qPrintable(read.error()));
}

void TestSiteZoomFile::testWriteFailureKeepsOldFile()
{
    const QByteArray old("a.localhost=125\n");
    TestFiles::writeAll(path(), old);
    Status written = Status::success();
    {
        TestFiles::FileSizeLimit limit(10); // the new file needs more
        if (!limit.active())
            QSKIP("no file size limit on this system");
        written = SiteZoomFile::write(path(), Percents{{u"capital.localhost"_s, 150}});
    }
    QVERIFY(!written.ok());
    QVERIFY2(written.error().contains(SiteZoomFile::fileName()), qPrintable(written.error()));
    QCOMPARE(TestFiles::readAll(path()), old);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden).size(), 1); // no leftovers

    // Where no file can be made at all.
    const Status nowhere = SiteZoomFile::write(m_dir->filePath(u"missing/zoom.ini"_s),
                                               Percents{{u"a.localhost"_s, 125}});
    QVERIFY(!nowhere.ok());
    QVERIFY(!nowhere.error().isEmpty());
}

QTEST_APPLESS_MAIN(TestSiteZoomFile)
#include "TestSiteZoomFile.moc"
