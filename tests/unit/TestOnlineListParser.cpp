// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chat/OnlineListParser.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// The game's record of one player.
QString record(const QString &nick, const QString &alignment, const QString &level,
               const QString &injured = u"0"_s)
{
    return u"w('%1','00000001','%2','','%3',0,%4,'');"_s.arg(nick, alignment, level, injured);
}

// "Nick|Alignment|Level|Injured" per entry, "; " between, to compare whole lists readably.
QString describe(const QList<OnlineEntry> &entries)
{
    QStringList lines;
    for (const OnlineEntry &e : entries)
        lines << u"%1|%2|%3|%4"_s.arg(e.nick, e.alignment).arg(e.level).arg(e.injured ? 1 : 0);
    return lines.join(u"; "_s);
}

// `count` players P0, P1, ... at levels 0..255 in turn, each injured.
QString manyRecords(int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += record(u"P%1"_s.arg(i), u"7"_s, QString::number(i % 256), u"1"_s) + u'\n';
    return text;
}

// The text before the `count`-th "w('", as the page gives it for a long list; null when the
// text holds fewer.
QString beforeMark(const QString &text, int count)
{
    qsizetype at = -1;
    for (int n = 0; n < count; ++n) {
        at = text.indexOf(u"w('"_s, at + 1);
        if (at < 0)
            return {};
    }
    return text.first(at);
}

} // namespace

class TestOnlineListParser : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void testParse_data();
    void testParse();
    void testFailure_data();
    void testFailure();
    void testAtMostMaxEntries_data();
    void testAtMostMaxEntries();
    void testPrefixReadingAsTheWhole_data();
    void testPrefixReadingAsTheWhole();
};

void TestOnlineListParser::testParse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("entries");

    QTest::newRow("two records, 13 characters skipped unread")
        << u"w('Ann',abcdefghij,'7','x','12',0,1);w('Bob',abcdefghik,'1.5','','8',1,0);"_s
        << u"Ann|7|12|1; Bob|1.5|8|0"_s;
    QTest::newRow("the game's record, page around it")
        << u"<script>\nw('Вася','00000001','3.01','','12',0,1,'легкая травма');\n</script>"_s
        << u"Вася|3.01|12|1"_s;
    QTest::newRow("quotes among the skipped characters")
        << u"w('Ann''''''''''''''7','x','12',0,1);"_s << u"Ann|7|12|1"_s;
    QTest::newRow("none") << u"<html><body>nobody here</body></html>"_s << QString();
    QTest::newRow("empty text") << QString() << QString();
    QTest::newRow("41-character nick keeps 40")
        << record(QString(40, u'n') + u'X', u"0"_s, u"1"_s) << QString(40, u'n') + u"|0|1|0"_s;
    QTest::newRow("7-character alignment keeps 6")
        << record(u"Ann"_s, u"3.0123"_s + u'X', u"1"_s) << u"Ann|3.0123|1|0"_s;
    QTest::newRow("empty nick and alignment") << record(QString(), QString(), u"1"_s) << u"||1|0"_s;
    QTest::newRow("level 0") << record(u"A"_s, u"0"_s, u"0"_s) << u"A|0|0|0"_s;
    QTest::newRow("level 255") << record(u"A"_s, u"0"_s, u"255"_s) << u"A|0|255|0"_s;
    QTest::newRow("level with +") << record(u"A"_s, u"0"_s, u"+7"_s) << u"A|0|7|0"_s;
    QTest::newRow("level -0") << record(u"A"_s, u"0"_s, u"-0"_s) << u"A|0|0|0"_s;
    QTest::newRow("level, long leading zeros")
        << record(u"A"_s, u"0"_s, QString(30, u'0') + u"12"_s) << u"A|0|12|0"_s;
    QTest::newRow("injury digit 1") << record(u"A"_s, u"0"_s, u"5"_s, u"1"_s) << u"A|0|5|1"_s;
    QTest::newRow("injury digit 0") << record(u"A"_s, u"0"_s, u"5"_s, u"0"_s) << u"A|0|5|0"_s;
    QTest::newRow("injury mark x") << record(u"A"_s, u"0"_s, u"5"_s, u"x"_s) << u"A|0|5|1"_s;
    QTest::newRow("text ends right at the injury mark")
        << u"w('Ann',abcdefghij,'7','x','12',0,0"_s << u"Ann|7|12|0"_s;
    // The level's quote missing: the level runs to the end, the injury mark is counted from
    // the comma before it.
    QTest::newRow("level without closing quote")
        << u"w('Ann',abcdefghij,'7','x','255"_s << u"Ann|7|255|1"_s;
    // The comma missing: the level starts two after the alignment's quote.
    QTest::newRow("no comma after the alignment")
        << u"w('Ann',abcdefghij,'7'x12'abc0"_s << u"Ann|7|12|0"_s;
    // Past the end the alignment is empty and the comma is looked for after the nick's quote,
    // not from the start of the text.
    QTest::newRow("alignment past the end of a short record")
        << u"<a,b>w('A'),'3',0,1"_s << u"A||3|1"_s;
}

void TestOnlineListParser::testParse()
{
    QFETCH(QString, text);
    QFETCH(QString, entries);
    const ParsedOnlineList list = parseOnlineList(text);
    QVERIFY2(list.ok(), qPrintable(list.error));
    QCOMPARE(describe(list.entries), entries);
}

void TestOnlineListParser::testFailure_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");

    const QString ann = record(u"Ann"_s, u"7"_s, u"12"_s);
    const auto badLevel = [](const QString &level, int n) {
        return u"Список чата: неверный уровень «%1» в записи %2"_s.arg(level).arg(n);
    };
    QTest::newRow("level 256") << record(u"A"_s, u"0"_s, u"256"_s) << badLevel(u"256"_s, 1);
    QTest::newRow("level -1") << record(u"A"_s, u"0"_s, u"-1"_s) << badLevel(u"-1"_s, 1);
    QTest::newRow("level 1a") << record(u"A"_s, u"0"_s, u"1a"_s) << badLevel(u"1a"_s, 1);
    QTest::newRow("level empty") << record(u"A"_s, u"0"_s, QString()) << badLevel(QString(), 1);
    QTest::newRow("level sign only") << record(u"A"_s, u"0"_s, u"+"_s) << badLevel(u"+"_s, 1);
    QTest::newRow("level two signs") << record(u"A"_s, u"0"_s, u"+-1"_s) << badLevel(u"+-1"_s, 1);
    QTest::newRow("level with a blank")
        << record(u"A"_s, u"0"_s, u" 12"_s) << badLevel(u" 12"_s, 1);
    QTest::newRow("level, non-ASCII digit")
        << record(u"A"_s, u"0"_s, u"1٢"_s) << badLevel(u"1٢"_s, 1);
    QTest::newRow("level huge") << record(u"A"_s, u"0"_s, QString(40, u'9'))
                                << badLevel(QString(20, u'9') + u"..."_s, 1);
    QTest::newRow("level 2^32+1, would wrap to 1")
        << record(u"A"_s, u"0"_s, u"4294967297"_s) << badLevel(u"4294967297"_s, 1);
    QTest::newRow("bad level in the third record fails all")
        << ann + ann + record(u"C"_s, u"0"_s, u"300"_s) << badLevel(u"300"_s, 3);
    QTest::newRow("record cut before its injury mark")
        << ann + u"w('Ann',abcdefghij,'7','x','12',0"_s
        << u"Список чата: запись 2 обрывается до отметки о травме"_s;
    // With the nick's quote missing, the alignment and level are looked for from the start of
    // the rest of the text: the level falls on ");w(".
    QTest::newRow("cut in the nick")
        << u"w('Ann',abcdefghij,'7','x','12',0,1);w('Bob"_s << badLevel(u");w("_s, 2);
}

// Any failure drops every entry read before it.
void TestOnlineListParser::testFailure()
{
    QFETCH(QString, text);
    QFETCH(QString, error);
    const ParsedOnlineList list = parseOnlineList(text);
    QVERIFY(!list.ok());
    QCOMPARE(list.error, error);
    QVERIFY(list.entries.isEmpty());
}

void TestOnlineListParser::testAtMostMaxEntries_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");

    QTest::newRow("500") << manyRecords(500) << 500;
    QTest::newRow("600") << manyRecords(600) << 500;
    QTest::newRow("a bad 501st is never read")
        << manyRecords(500) + record(u"X"_s, u"0"_s, u"bad"_s) << 500;
}

void TestOnlineListParser::testAtMostMaxEntries()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    const ParsedOnlineList list = parseOnlineList(text);
    QVERIFY2(list.ok(), qPrintable(list.error));
    QCOMPARE(list.entries.size(), count);
    for (int i = 0; i < count; ++i) {
        const OnlineEntry &e = list.entries[i];
        QCOMPARE(e.nick, u"P%1"_s.arg(i));
        QCOMPARE(e.level, quint8(i % 256));
        QVERIFY(e.injured);
    }
}

void TestOnlineListParser::testPrefixReadingAsTheWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("prefixEnough"); // the reading of a long list needs no second read

    const QString ann = record(u"Ann"_s, u"7"_s, u"12"_s, u"1"_s);
    QTest::newRow("two records") << ann + ann << true;
    QTest::newRow("record cut before its injury mark")
        << ann + u"w('Ann',abcdefghij,'7','x','12',0"_s << true;
    QTest::newRow("cut in the nick") << u"w('Ann',abcdefghij,'7','x','12',0,1);w('Bob"_s << true;
    QTest::newRow("bad level") << ann + record(u"C"_s, u"0"_s, u"300"_s) + ann << true;
    QTest::newRow("600 records") << manyRecords(600) << true;
    QTest::newRow("500 and a bad one") << manyRecords(500) + record(u"X"_s, u"0"_s, u"b"_s) << true;
    // The 500th record's level has no closing quote before the 501st record: read whole, the
    // level runs into that record.
    QTest::newRow("500th level open")
        << manyRecords(499) + u"w('Z','00000001','7','','12\n"_s + manyRecords(2) << false;
    QTest::newRow("500th nick open") << manyRecords(499) + u"w('Zed"_s + manyRecords(2) << false;
}

// Text past where the reading stopped changes nothing: every prefix whose reading did not run
// into its end reads as the whole text, and so does the reading of a long list from the part
// before its 501st record, with the whole read only where that part was not enough.
void TestOnlineListParser::testPrefixReadingAsTheWhole()
{
    QFETCH(QString, text);
    QFETCH(bool, prefixEnough);
    const ParsedOnlineList whole = parseOnlineList(text);
    QVERIFY(!whole.reachedEnd || whole.entries.size() < MaxOnlineEntries || !whole.ok());
    // Every cut of a short text; of a long one, every cut near the records that matter.
    const qsizetype step = text.size() > 2000 ? 61 : 1;
    for (qsizetype cut = 0; cut <= text.size(); cut += step) {
        const ParsedOnlineList part = parseOnlineList(QStringView(text).first(cut));
        if (part.reachedEnd)
            continue;
        QCOMPARE(part.error, whole.error);
        QCOMPARE(describe(part.entries), describe(whole.entries));
    }

    const QString head = beforeMark(text, MaxOnlineEntries + 1);
    if (head.isNull())
        return; // the page gives the whole text
    const ParsedOnlineList part = parseOnlineList(head);
    QCOMPARE(!part.reachedEnd, prefixEnough);
    if (prefixEnough) {
        QCOMPARE(part.error, whole.error);
        QCOMPARE(describe(part.entries), describe(whole.entries));
    }
}

QTEST_GUILESS_MAIN(TestOnlineListParser)
#include "TestOnlineListParser.moc"
