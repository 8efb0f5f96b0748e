// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gamesite/GameFrames.h"
#include "quickmagic/QuickMagic.h"
#include "settings/OptionsRecord.h"
#include "settings/QuickMagicSettings.h"
#include "support/FakeBrowser.h"
#include "support/FakeWeb.h"
#include "support/RecordingErrorReport.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

using Rows = QList<MagicRow>;

const QString kGame = u"http://capital.localhost:18080/"_s;

QString loginCall(int i)
{
    return u"<a onclick=\"magicklogin('L%1','p%1.pl','u%1','n%1')\">L%1</a>\n"_s.arg(i);
}

// A frameset whose frame 2 is the main page, "main.pl?rnd=1".
FakePage frameset()
{
    FakePage top;
    top.frames = {{u"top"_s, u"blank.html"_s},
                  {u"right"_s, u"blank.html"_s},
                  {u"main"_s, u"main.pl?rnd=1"_s}};
    return top;
}

// The game's frameset in a fake browser, its main page showing `mainBody`, and quick magic
// switched on over it.
struct MagicFixture {
    explicit MagicFixture(const QString &mainBody)
    {
        web.setPage(kGame, frameset());
        web.setPage(kGame + u"main.pl"_s, FakePage::titled(u"main"_s, mainBody));
        gameBrowser.showPage(kGame, frameset());
        QuickMagicSettings(options).setEnabled(true);
    }
    // One scan, run to its end.
    void scan()
    {
        magic.magicPageLoaded();
        gameBrowser.flush();
    }

    FakeWeb web;
    FakeBrowser gameBrowser{&web};
    OptionsRecord options;
    QuickMagic magic{gameBrowser, QuickMagicSettings(options)};
};

} // namespace

Q_DECLARE_METATYPE(MagicRow)

class TestQuickMagic : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void testScan_data();
    void testScan();
    void testThirtyRowsAtMost();
    void testScanReadsTheMainFrame();
    void testSwitchedOff();
    void testUnreadableMainFrame();
};

void TestQuickMagic::testScan_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<Rows>("rows");

    QTest::newRow("one login call")
        << u"<a href=\"#\" onclick=\"magicklogin('N','P','U','V');return false\">N</a>"_s
        << Rows{{u"N"_s, u"P"_s, u"U"_s, u"V"_s}};
    QTest::newRow("one use call: its 4th argument is dropped")
        << u"UseMagick('N','P','U','X','V')"_s << Rows{{u"N"_s, u"P"_s, u"U"_s, u"V"_s}};
    QTest::newRow("login rows first, then use rows, each in page order")
        << u"UseMagick('u1','p','a','x','1') magicklogin('l1','p','b','2') "
           u"UseMagick('u2','p','c','x','3') magicklogin('l2','p','d','4')"_s
        << Rows{{u"l1"_s, u"p"_s, u"b"_s, u"2"_s},
                {u"l2"_s, u"p"_s, u"d"_s, u"4"_s},
                {u"u1"_s, u"p"_s, u"a"_s, u"1"_s},
                {u"u2"_s, u"p"_s, u"c"_s, u"3"_s}};
    QTest::newRow("a comma inside quotes splits the argument")
        << u"magicklogin('A,B','C','D','E')"_s << Rows{{u"A"_s, QString(), u"C"_s, u"D"_s}};
    QTest::newRow("unquoted arguments stay as collected, blanks included")
        << u"magicklogin(a, b ,c,d) x"_s << Rows{{u"a"_s, u" b "_s, u"c"_s, u"d) x"_s}};
    QTest::newRow("a call cut short by the end of the page")
        << u"magicklogin('A','B"_s << Rows{{u"A"_s, u"B"_s, QString(), QString()}};
    QTest::newRow("names are case-sensitive")
        << u"MagickLogin('a','b','c','d') usemagick("_s << Rows{};
    QTest::newRow("no calls") << u"<p>Нет магии</p>"_s << Rows{};
    QTest::newRow("empty page") << QString() << Rows{};
}

void TestQuickMagic::testScan()
{
    QFETCH(QString, html);
    QFETCH(Rows, rows);
    const MagicTable table = MagicTable::scan(html);
    QCOMPARE(table.rows(), rows);
    QCOMPARE(table.magicCount(), rows.size());
}

void TestQuickMagic::testThirtyRowsAtMost()
{
    QString html;
    for (int i = 1; i <= 35; ++i)
        html += loginCall(i);
    html += u"UseMagick('U','p','u','x','n')"_s;
    const MagicTable table = MagicTable::scan(html);
    QCOMPARE(table.magicCount(), MagicTable::MaxRows);
    QCOMPARE(table.rows().first().caption, u"L1"_s);
    QCOMPARE(table.rows().last(), (MagicRow{u"L30"_s, u"p30.pl"_s, u"u30"_s, u"n30"_s}));

    // Login calls that leave room: the use rows fill it up to 30.
    QString mixed;
    for (int i = 1; i <= 28; ++i)
        mixed += loginCall(i);
    for (int i = 1; i <= 3; ++i)
        mixed += u"UseMagick('U%1','p','u','x','n')"_s.arg(i);
    const MagicTable filled = MagicTable::scan(mixed);
    QCOMPARE(filled.magicCount(), 30);
    QCOMPARE(filled.rows()[28].caption, u"U1"_s);
    QCOMPARE(filled.rows()[29].caption, u"U2"_s);
}

void TestQuickMagic::testScanReadsTheMainFrame()
{
    MagicFixture game(u"magicklogin('Лечение','/magic.pl','heal','1')"_s);
    // Other frames' magic is not the character's.
    game.web.setPage(kGame + u"blank.html"_s,
                     FakePage::titled(u"blank"_s, u"magicklogin('wrong','p','u','n')"_s));
    game.gameBrowser.showPage(kGame, frameset());
    QSignalSpy changed(&game.magic, &QuickMagic::tableChanged);

    game.scan();
    QCOMPARE(changed.size(), 1);
    QCOMPARE(game.magic.table().rows(), Rows({{u"Лечение"_s, u"/magic.pl"_s, u"heal"_s, u"1"_s}}));
    QCOMPARE(game.gameBrowser.calls(), QStringList{u"rootHtml frame 2"_s});

    // A page without magic empties the table.
    game.gameBrowser.document(GameFrames::mainGame())->setBodyHtml(u"<p>пусто</p>"_s);
    game.scan();
    QVERIFY(game.magic.table().isEmpty());
}

void TestQuickMagic::testSwitchedOff()
{
    MagicFixture game(u"magicklogin('A','p','u','n')"_s);
    game.scan();
    QCOMPARE(game.magic.table().magicCount(), 1);

    QuickMagicSettings(game.options).setEnabled(false);
    game.gameBrowser.document(GameFrames::mainGame())->setBodyHtml(QString());
    game.gameBrowser.clearCalls();
    game.scan();
    QCOMPARE(game.gameBrowser.calls(), QStringList());
    QCOMPARE(game.magic.table().magicCount(), 1);
}

void TestQuickMagic::testUnreadableMainFrame()
{
    RecordingErrorReport report;
    MagicFixture game(u"magicklogin('A','p','u','n')"_s);
    game.scan();

    // A page without frames: the read fails, is reported, and the table stays.
    game.gameBrowser.showPage(kGame + u"other"_s, FakePage::titled(u"no frames"_s, QString()));
    QSignalSpy changed(&game.magic, &QuickMagic::tableChanged);
    game.scan();
    QCOMPARE(report.texts.size(), 1);
    QCOMPARE(changed.size(), 0);
    QCOMPARE(game.magic.table().magicCount(), 1);
}

QTEST_GUILESS_MAIN(TestQuickMagic)
#include "TestQuickMagic.moc"
