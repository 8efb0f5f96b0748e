// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "base/Windows1251.h"
#include "gamesite/GameEndpoints.h"
#include "gamesite/GameFrames.h"
#include "gamesite/GameSession.h"
#include "login/CharacterRoster.h"
#include "sets/EquipmentSets.h"
#include "sets/SetsFile.h"
#include "sets/SetsPage.h"
#include "settings/OptionsRecord.h"
#include "support/FakeBrowser.h"
#include "support/FakeWeb.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

using Sets = QList<SetEntry>;

const QString kGame = u"http://capital.localhost:18080/"_s;

// A put-on link as an HTML serializer writes it: the "&" of the address as "&amp;".
QString putOnLink(const QString &code, const QString &name)
{
    return u"<p>%2 <a href=\"/main.pl?skmp=%1&amp;sd=1\">Надеть \"%2\"</a></p>\n"_s.arg(code, name);
}

QStringList fileLines(const QString &path)
{
    const QByteArray bytes = TestFiles::readAll(path);
    QStringList lines = Windows1251::decode(bytes).split(u"\r\n"_s);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

Q_DECLARE_METATYPE(SetEntry)

class TestEquipmentSets : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void testReadPage_data();
    void testReadPage();
    void testKitFileFormat();
    void testKitFileParse_data();
    void testKitFileParse();
    void testRefreshWritesFileAndOffersSets();
    void testTwentySetsAtMost();
    void testPageWithoutSets();
    void testOwnerChecked_data();
    void testOwnerChecked();
    void testLoginByHandUsesTempFile();
    void testNothingSentWithoutCity();
    void testPutOnReloadsMainFrameWithoutQuery();
    void testSetWithoutCodeSendsNothing();
    void testUnreadablePageChangesNothing();
    void testUnreadableFile();

private:
    // The inventory page served to setsBrowser, and "Обновить" run to its end.
    void refreshWith(const QString &body);
    QString kitPath(const QString &name) const { return QDir(m_dir->path()).filePath(name); }
    QStringList offeredNames() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<FakeWeb> m_web;
    std::unique_ptr<FakeBrowser> m_setsBrowser;
    std::unique_ptr<FakeBrowser> m_gameBrowser;
    GameEndpoints m_endpoints{SiteSettings()};
    GameSession m_session;
    OptionsRecord m_options;
    std::unique_ptr<EquipmentSets> m_sets;
};

void TestEquipmentSets::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_web = std::make_unique<FakeWeb>();
    m_setsBrowser = std::make_unique<FakeBrowser>(m_web.get());
    m_gameBrowser = std::make_unique<FakeBrowser>(m_web.get());
    m_session.setCityServer(u"capital"_s);
    m_session.setCharacterSlot(0);
    m_options = OptionsRecord();
    CharacterRoster::add(m_options, u"Ann"_s, u"pw"_s, u"capital"_s);
    CharacterRoster::add(m_options, u"Bob"_s, u"pw"_s, u"capital"_s);
    // The sets files live in a directory that does not exist yet: the first write makes it.
    m_sets = std::make_unique<EquipmentSets>(*m_setsBrowser, *m_gameBrowser, m_endpoints, m_session,
                                             m_options, kitPath(u"config"_s));
}

void TestEquipmentSets::cleanup()
{
    m_sets.reset();
    m_setsBrowser.reset();
    m_gameBrowser.reset();
    m_web.reset();
    m_dir.reset();
}

void TestEquipmentSets::refreshWith(const QString &body)
{
    m_web->setPage(kGame + u"main.pl?edit=1"_s, FakePage::titled(u"Инвентарь"_s, body));
    m_sets->refresh();
    m_setsBrowser->flush();
}

QStringList TestEquipmentSets::offeredNames() const
{
    QStringList names;
    for (const int entry : m_sets->offered())
        names.append(m_sets->sets().at(entry).name);
    return names;
}

void TestEquipmentSets::testReadPage_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<Sets>("sets");

    QTest::newRow("two sets, each code the ten characters before its link's \"&\"")
        << putOnLink(u"a1b2c3d4e5"_s, u"Боевой"_s) + putOnLink(u"f6g7h8i9j0"_s, u"Мирный"_s)
        << Sets{{u"Боевой"_s, u"a1b2c3d4e5"_s}, {u"Мирный"_s, u"f6g7h8i9j0"_s}};
    QTest::newRow("a name's character references read as characters")
        << putOnLink(u"k1l2m3n4o5"_s, u"Охота &amp; рыбалка &lt;1&gt;"_s)
        << Sets{{u"Охота & рыбалка <1>"_s, u"k1l2m3n4o5"_s}};
    QTest::newRow("an \"&\" that is no reference stays")
        << putOnLink(u"k1l2m3n4o5"_s, u"A&B &unknown; &#1041;"_s)
        << Sets{{u"A&B &unknown; Б"_s, u"k1l2m3n4o5"_s}};
    QTest::newRow("a name runs to the end of an unclosed page")
        << u"x=0123456789&y Надеть \"Хвост"_s << Sets{{u"Хвост"_s, u"0123456789"_s}};
    QTest::newRow("a code shorter than ten at the page's start")
        << u"abc&Надеть \"S\""_s << Sets{{u"S"_s, u"abc"_s}};
    QTest::newRow("no \"&\" before the link: no code, none taken from the set before")
        << putOnLink(u"a1b2c3d4e5"_s, u"Боевой"_s) + u"<b>Надеть \"Без кода\"</b>"_s
        << Sets{{u"Боевой"_s, u"a1b2c3d4e5"_s}, {u"Без кода"_s, QString()}};
    QTest::newRow("no \"&\" before the first link")
        << u"<b>Надеть \"Один\"</b>"_s << Sets{{u"Один"_s, QString()}};
    QTest::newRow("no put-on link") << u"<p>Надеть нечего</p>"_s << Sets{};
    QTest::newRow("empty page") << QString() << Sets{};
}

void TestEquipmentSets::testReadPage()
{
    QFETCH(QString, html);
    QFETCH(Sets, sets);
    QCOMPARE(SetsPage::read(html), sets);
}

void TestEquipmentSets::testKitFileFormat()
{
    QCOMPARE(SetsFile::fileName(0), u"0.k"_s);
    QCOMPARE(SetsFile::fileName(5), u"5.k"_s);
    QCOMPARE(SetsFile::fileName(GameSession::NoSlot), u"temp.k"_s);

    const QByteArray bytes = SetsFile::serialize(
        u"Ann"_s, {{u"Боевой"_s, u"a1b2c3d4e5"_s}, {u"Две\r\nстроки"_s, u"x\ny"_s}});
    QByteArray expected = "Ann\r\n\xC1\xEE\xE5\xE2\xEE\xE9\r\na1b2c3d4e5\r\n"
                          "\xC4\xE2\xE5  \xF1\xF2\xF0\xEE\xEA\xE8\r\nx y\r\n";
    for (int i = 3; i <= SetsFile::Entries; ++i)
        expected += "\r\n\r\n";
    QCOMPARE(bytes, expected);
    QCOMPARE(bytes.count("\r\n"), 41);
    QCOMPARE(SetsFile::parse(bytes).entries[1], (SetEntry{u"Две  строки"_s, u"x y"_s}));
}

void TestEquipmentSets::testKitFileParse_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("owner");
    QTest::addColumn<Sets>("firstTwo");

    QTest::newRow("CR LF") << QByteArray("Ann\r\nA\r\n1\r\nB\r\n2\r\n") << u"Ann"_s
                           << Sets{{u"A"_s, u"1"_s}, {u"B"_s, u"2"_s}};
    QTest::newRow("lone LF and CR")
        << QByteArray("Ann\nA\r1\nB\n2") << u"Ann"_s << Sets{{u"A"_s, u"1"_s}, {u"B"_s, u"2"_s}};
    QTest::newRow("lines missing at the end read as empty")
        << QByteArray("Ann\r\nA") << u"Ann"_s << Sets{{u"A"_s, QString()}, {}};
    QTest::newRow("empty file") << QByteArray() << QString() << Sets{{}, {}};
}

void TestEquipmentSets::testKitFileParse()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, owner);
    QFETCH(Sets, firstTwo);
    const SetsFile::Content content = SetsFile::parse(bytes);
    QCOMPARE(content.owner, owner);
    QCOMPARE(content.entries.size(), SetsFile::Entries);
    QCOMPARE(content.entries.first(2), firstTwo);
}

void TestEquipmentSets::testRefreshWritesFileAndOffersSets()
{
    QSignalSpy changed(m_sets.get(), &EquipmentSets::offeredChanged);
    refreshWith(putOnLink(u"a1b2c3d4e5"_s, u"Боевой"_s) +
                putOnLink(u"k1l2m3n4o5"_s, u"Охота &amp; рыбалка"_s));

    QCOMPARE(m_web->requestedUrls(), QStringList{kGame + u"main.pl?edit=1"_s});
    const QStringList lines = fileLines(kitPath(u"config/0.k"_s));
    QCOMPARE(lines.size(), 41);
    QCOMPARE(lines.first(5), (QStringList{u"Ann"_s, u"Боевой"_s, u"a1b2c3d4e5"_s,
                                          u"Охота & рыбалка"_s, u"k1l2m3n4o5"_s}));
    QCOMPARE(offeredNames(), (QStringList{u"Боевой"_s, u"Охота & рыбалка"_s}));
    QVERIFY(changed.size() >= 1);
    // Reading the sets is no put-on: the game view is left alone.
    QCOMPARE(m_gameBrowser->calls(), QStringList());
}

void TestEquipmentSets::testTwentySetsAtMost()
{
    QString page;
    for (int i = 1; i <= 25; ++i)
        page += putOnLink(u"code%1xxxx"_s.arg(i, 2, 10, QChar(u'0')), u"Set %1"_s.arg(i));
    refreshWith(page);
    const QStringList lines = fileLines(kitPath(u"config/0.k"_s));
    QCOMPARE(lines.size(), 41);
    QCOMPARE(lines[39], u"Set 20"_s);
    QCOMPARE(lines[40], u"code20xxxx"_s);
    QCOMPARE(m_sets->offered().size(), 20);
}

void TestEquipmentSets::testPageWithoutSets()
{
    refreshWith(putOnLink(u"a1b2c3d4e5"_s, u"Боевой"_s));
    QCOMPARE(m_sets->offered().size(), 1);

    refreshWith(u"<p>Комплектов нет</p>"_s);
    QCOMPARE(fileLines(kitPath(u"config/0.k"_s)),
             QStringList{u"Ann"_s} + QStringList(40, QString()));
    QCOMPARE(m_sets->offered(), QList<int>());
}

void TestEquipmentSets::testOwnerChecked_data()
{
    QTest::addColumn<QByteArray>("owner");
    QTest::addColumn<bool>("offered");

    QTest::newRow("the slot's login") << QByteArray("Ann") << true;
    QTest::newRow("another login") << QByteArray("Bob") << false;
    QTest::newRow("compared case-sensitively") << QByteArray("ann") << false;
    QTest::newRow("empty owner line") << QByteArray() << false;
}

void TestEquipmentSets::testOwnerChecked()
{
    QFETCH(QByteArray, owner);
    QFETCH(bool, offered);
    QDir().mkpath(kitPath(u"config"_s));
    TestFiles::writeAll(kitPath(u"config/0.k"_s), owner + "\r\nA\r\na1b2c3d4e5\r\n");

    const Status loaded = m_sets->loadSetsFile(0);
    QVERIFY(loaded.ok());
    QCOMPARE(offeredNames(), offered ? QStringList{u"A"_s} : QStringList());

    // "Обновить" overwrites another character's file with this one's sets.
    refreshWith(putOnLink(u"b1b2c3d4e5"_s, u"B"_s));
    QCOMPARE(fileLines(kitPath(u"config/0.k"_s)).first(3),
             (QStringList{u"Ann"_s, u"B"_s, u"b1b2c3d4e5"_s}));
    QCOMPARE(offeredNames(), QStringList{u"B"_s});
}

void TestEquipmentSets::testLoginByHandUsesTempFile()
{
    refreshWith(putOnLink(u"a1b2c3d4e5"_s, u"Боевой"_s));
    m_session.setCharacterSlot(GameSession::NoSlot);
    QVERIFY(m_sets->loadSetsFile(GameSession::NoSlot).ok());
    QCOMPARE(m_sets->offered(), QList<int>()); // no "temp.k" yet

    refreshWith(putOnLink(u"f6g7h8i9j0"_s, u"Мирный"_s));
    const QStringList lines = fileLines(kitPath(u"config/temp.k"_s));
    QCOMPARE(lines.size(), 41);
    QCOMPARE(lines.first(3), (QStringList{QString(), u"Мирный"_s, u"f6g7h8i9j0"_s}));
    QCOMPARE(offeredNames(), QStringList{u"Мирный"_s});
    // The slot's own file is untouched.
    QCOMPARE(fileLines(kitPath(u"config/0.k"_s))[1], u"Боевой"_s);
}

void TestEquipmentSets::testNothingSentWithoutCity()
{
    refreshWith(putOnLink(u"a1b2c3d4e5"_s, u"Боевой"_s));
    m_web->clearRequests();
    m_session.setCityServer(QString());
    m_sets->refresh();
    m_sets->putOn(0);
    m_sets->takeOffAll();
    m_setsBrowser->flush();
    QCOMPARE(m_web->requestedUrls(), QStringList());
}

void TestEquipmentSets::testPutOnReloadsMainFrameWithoutQuery()
{
    refreshWith(putOnLink(u"a1b2c3d4e5"_s, u"Боевой"_s) + putOnLink(u"x&y#1+%zz_"_s, u"Чужой"_s));
    FakePage game;
    game.frames = {{u"top"_s, u"frames/top.html"_s},
                   {u"right"_s, u"frames/right.html"_s},
                   {u"main"_s, u"main.pl?rnd=5&x=1"_s}};
    m_gameBrowser->showPage(kGame, game);
    m_web->clearRequests();

    m_sets->putOn(0);
    m_setsBrowser->flush();
    m_gameBrowser->flush();
    QCOMPARE(m_web->requestedUrls(),
             (QStringList{kGame + u"main.pl?skmp=a1b2c3d4e5"_s, kGame + u"main.pl"_s}));
    QCOMPARE(m_gameBrowser->document(GameFrames::mainGame())->url(), kGame + u"main.pl"_s);

    // A code read from the page goes out escaped: it cannot add a parameter.
    m_web->clearRequests();
    m_sets->putOn(1);
    m_setsBrowser->flush();
    QCOMPARE(m_web->requestedUrls().first(), kGame + u"main.pl?skmp=x%26y%231%2B%25zz_"_s);

    m_web->clearRequests();
    m_sets->takeOffAll();
    m_setsBrowser->flush();
    m_gameBrowser->flush();
    QCOMPARE(m_web->requestedUrls(),
             (QStringList{kGame + u"main.pl?setdown=all"_s, kGame + u"main.pl"_s}));
}

void TestEquipmentSets::testSetWithoutCodeSendsNothing()
{
    refreshWith(u"<b>Надеть \"Без кода\"</b>"_s);
    QCOMPARE(offeredNames(), QStringList{u"Без кода"_s});
    m_web->clearRequests();
    m_sets->putOn(0);
    m_sets->putOn(-1);
    m_sets->putOn(20);
    m_setsBrowser->flush();
    QCOMPARE(m_web->requestedUrls(), QStringList());
}

void TestEquipmentSets::testUnreadablePageChangesNothing()
{
    QDir().mkpath(kitPath(u"config"_s));
    const QByteArray file = "Ann\r\nA\r\na1b2c3d4e5\r\n";
    TestFiles::writeAll(kitPath(u"config/0.k"_s), file);
    QVERIFY(m_sets->loadSetsFile(0).ok());

    // setsBrowser reports the inventory page, but holds no document to read.
    Q_EMIT m_setsBrowser->documentComplete(kGame + u"main.pl?edit=1"_s);
    m_setsBrowser->flush();
    QCOMPARE(TestFiles::readAll(kitPath(u"config/0.k"_s)), file);
    QCOMPARE(offeredNames(), QStringList{u"A"_s});
    QCOMPARE(m_sets->sets().first().code, u"a1b2c3d4e5"_s);
}

void TestEquipmentSets::testUnreadableFile()
{
    refreshWith(putOnLink(u"a1b2c3d4e5"_s, u"Боевой"_s));
    // A directory where the file should be.
    QVERIFY(QDir().mkpath(kitPath(u"config/1.k"_s)));
    m_session.setCharacterSlot(1);
    const Status loaded = m_sets->loadSetsFile(1);
    QVERIFY(!loaded.ok());
    QVERIFY(loaded.error().contains(u"1.k"_s));
    QCOMPARE(m_sets->offered(), QList<int>());
}

QTEST_GUILESS_MAIN(TestEquipmentSets)
#include "TestEquipmentSets.moc"
