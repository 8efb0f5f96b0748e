// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "autodoc/AutodocOffersFile.h"
#include "base/ListText.h"
#include "flooders/PhraseFile.h"
#include "friends/FriendsFile.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

using Friends = QList<FriendEntry>;
using Seconds = QList<int>;

namespace {

QStringList phrasesOf(const FloodRows &rows)
{
    QStringList phrases;
    for (const FloodRow &row : rows)
        phrases.append(row.phrase);
    return phrases;
}

Seconds secondsOf(const FloodRows &rows)
{
    Seconds seconds;
    for (const FloodRow &row : rows)
        seconds.append(row.seconds);
    return seconds;
}

} // namespace

class TestTextFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void testListParse_data();
    void testListParse();
    void testListSerialize();
    void testPhrases_data();
    void testPhrases();
    void testPhrasesNotANumber();
    void testPhrasesRoundTrip();
    void testWhatEndsALineIsFlattened_data();
    void testWhatEndsALineIsFlattened();
    void testFriends_data();
    void testFriends();
    void testFriendsOverflow();
    void testFriendsAlwaysEvenLines();
    void testInv_data();
    void testInv();
};

void TestTextFiles::testListParse_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("lf only") << QByteArray("a\nb\n") << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("cr only") << QByteArray("a\rb") << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("mixed") << QByteArray("a\r\n\nb\r") << QStringList{u"a"_s, u""_s, u"b"_s};
    QTest::newRow("no final break") << QByteArray("a") << QStringList{u"a"_s};
    QTest::newRow("one break") << QByteArray("\r\n") << QStringList{u""_s};
    QTest::newRow("empty") << QByteArray() << QStringList{};
    QTest::newRow("ctrl-z is text here") << QByteArray("a\x1A") << QStringList{u"a\x1A"_s};
}

void TestTextFiles::testListParse()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QCOMPARE(ListText::parse(bytes), lines);
}

void TestTextFiles::testListSerialize()
{
    QCOMPARE(ListText::serialize({u"Ник"_s, u""_s, u"中"_s}),
             QByteArray("\xCD\xE8\xEA\r\n\r\n?\r\n"));
    QCOMPARE(ListText::serialize({}), QByteArray());
}

void TestTextFiles::testPhrases_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("phrases");
    QTest::addColumn<Seconds>("seconds");

    QTest::newRow("full file") << QByteArray(
                                      "a\r\nb\r\nc\r\nd\r\ne\r\n10\r\n20\r\n30\r\n40\r\n50\r\n")
                               << QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s}
                               << Seconds{10, 20, 30, 40, 50};
    QTest::newRow("three lines") << QByteArray("a\r\nb\r\nc\r\n")
                                 << QStringList{u"a"_s, u"b"_s, u"c"_s, u""_s, u""_s}
                                 << Seconds{10, 10, 10, 10, 10};
    QTest::newRow("45 after blanks")
        << QByteArray("\r\n\r\n\r\n\r\n\r\n    45\r\n230\r\n230\r\n230\r\n230\r\n")
        << QStringList(5, QString()) << Seconds{45, 230, 230, 230, 230};
    QTest::newRow("held in 10..5000")
        << QByteArray("\r\n\r\n\r\n\r\n\r\n5\r\n-3\r\n6000\r\n$10\r\n5000\r\n")
        << QStringList(5, QString()) << Seconds{10, 10, 5000, 16, 5000};
    QTest::newRow("phrase with plus and cyrillic")
        << QByteArray("\xCF\xF0\xEE\xE4\xE0\xFE +5\r\n\r\n\r\n\r\n\r\n")
        << QStringList{u"Продаю +5"_s, u""_s, u""_s, u""_s, u""_s} << Seconds{10, 10, 10, 10, 10};
}

void TestTextFiles::testPhrases()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, phrases);
    QFETCH(Seconds, seconds);
    FloodRows rows;
    QVERIFY(PhraseFile::parse(bytes, &rows).ok());
    QCOMPARE(phrasesOf(rows), phrases);
    QCOMPARE(secondsOf(rows), seconds);
}

void TestTextFiles::testPhrasesNotANumber()
{
    FloodRows rows;
    const Status parsed = PhraseFile::parse("a\r\nb\r\nc\r\nd\r\ne\r\n60\r\nsixty\r\n", &rows);
    QVERIFY(!parsed.ok());
    QVERIFY(parsed.error().contains(u"sixty"_s));
    QCOMPARE(rows[0].phrase, u"a"_s);
    QCOMPARE(rows[0].seconds, 60);
    QCOMPARE(rows[1].seconds, FloodRow::DefaultSeconds);
}

void TestTextFiles::testPhrasesRoundTrip()
{
    FloodRows rows;
    rows[0].phrase = u"Продаю меч +5"_s;
    rows[2].phrase = u"a&b#c%d"_s;
    rows[4].seconds = 5000;
    const QByteArray bytes = PhraseFile::serialize(rows);
    QCOMPARE(bytes, QByteArray("\xCF\xF0\xEE\xE4\xE0\xFE \xEC\xE5\xF7 +5\r\n\r\na&b#c%d\r\n\r\n\r\n"
                               "230\r\n230\r\n230\r\n230\r\n5000\r\n"));
    FloodRows read;
    QVERIFY(PhraseFile::parse(bytes, &read).ok());
    QCOMPARE(phrasesOf(read), phrasesOf(rows));
    QCOMPARE(secondsOf(read), secondsOf(rows));
}

void TestTextFiles::testWhatEndsALineIsFlattened_data()
{
    // What the readers take for the end of a line or of the file, in a friend and a phrase.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");
    QTest::newRow("line feed") << u"Bob\nx"_s << u"Bob x"_s;
    QTest::newRow("carriage return") << u"Bob\rx"_s << u"Bob x"_s;
    QTest::newRow("both") << u"Bob\r\nx"_s << u"Bob  x"_s;
    QTest::newRow("ctrl-z") << u"Bob\x1Ax"_s << u"Bob x"_s;
    QTest::newRow("ctrl-z alone") << u"\x1A"_s << u" "_s;
    QTest::newRow("other controls stay") << u"a\tb\x01c"_s << u"a\tb\x01c"_s;
}

void TestTextFiles::testWhatEndsALineIsFlattened()
{
    QFETCH(QString, text);
    QFETCH(QString, written);
    QCOMPARE(ListText::flattenLine(text), written);

    // Every later friend and phrase, and every interval, survives the one written before.
    const Friends friends{{text, text}, {u"Cat"_s, u"после"_s}};
    QCOMPARE(FriendsFile::parse(FriendsFile::serialize(friends)).friends,
             (Friends{{written, written}, {u"Cat"_s, u"после"_s}}));
    FloodRows rows;
    rows[0].phrase = text;
    rows[1].phrase = u"после"_s;
    rows[4].seconds = 5000;
    FloodRows read;
    QVERIFY(PhraseFile::parse(PhraseFile::serialize(rows), &read).ok());
    QCOMPARE(phrasesOf(read), (QStringList{written, u"после"_s, {}, {}, {}}));
    QCOMPARE(secondsOf(read).last(), 5000);
}

void TestTextFiles::testFriends_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Friends>("friends");

    QTest::newRow("two pairs") << QByteArray("Ann\r\nhealer\r\nBob\r\n\r\n")
                               << Friends{{u"Ann"_s, u"healer"_s}, {u"Bob"_s, u""_s}};
    QTest::newRow("odd lines") << QByteArray("Ann\r\nhealer\r\nBob\r\n")
                               << Friends{{u"Ann"_s, u"healer"_s}, {u"Bob"_s, u""_s}};
    QTest::newRow("extra empty line")
        << QByteArray("Ann\r\nhealer\r\n\r\n") << Friends{{u"Ann"_s, u"healer"_s}, {u""_s, u""_s}};
    QTest::newRow("lf only is one nick")
        << QByteArray("Ann\nhealer\nBob\n") << Friends{{u"Ann\nhealer\nBob\n"_s, u""_s}};
    QTest::newRow("ctrl-z ends it") << QByteArray("Ann\r\nx\r\n\x1A"
                                                  "Bob\r\ny\r\n")
                                    << Friends{{u"Ann"_s, u"x"_s}};
    QTest::newRow("empty") << QByteArray() << Friends{};
}

void TestTextFiles::testFriends()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Friends, friends);
    const FriendsFile::Parsed parsed = FriendsFile::parse(bytes);
    QCOMPARE(parsed.friends, friends);
    QVERIFY(!parsed.overflow);
}

void TestTextFiles::testFriendsOverflow()
{
    QByteArray exactly;
    for (int i = 0; i < MaxFriends; ++i)
        exactly += "nick" + QByteArray::number(i) + "\r\ndesc\r\n";
    const FriendsFile::Parsed full = FriendsFile::parse(exactly);
    QCOMPARE(full.friends.size(), MaxFriends);
    QVERIFY(!full.overflow);

    const FriendsFile::Parsed over = FriendsFile::parse(exactly + "nick41\r\ndesc\r\n");
    QCOMPARE(over.friends.size(), MaxFriends);
    QCOMPARE(over.friends.last().nick, u"nick40"_s);
    QVERIFY(over.overflow);
}

void TestTextFiles::testFriendsAlwaysEvenLines()
{
    const Friends friends{{u"Ann"_s, u""_s}, {u"Рыцарь"_s, u"друг"_s}, {u""_s, u""_s}};
    const QByteArray bytes = FriendsFile::serialize(friends);
    QCOMPARE(bytes.count("\r\n"), 6);
    QCOMPARE(FriendsFile::parse(bytes).friends, friends);
}

void TestTextFiles::testInv_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QStringList>("offered");

    QTest::newRow("phrase and nicks")
        << QByteArray("Heal?\r\nAnn\r\nBob\r\n") << u"Heal?"_s << QStringList{u"Ann"_s, u"Bob"_s};
    QTest::newRow("lf only") << QByteArray("Heal?\nAnn\n") << u"Heal?"_s << QStringList{u"Ann"_s};
    QTest::newRow("phrase alone") << QByteArray("Heal?") << u"Heal?"_s << QStringList{};
    QTest::newRow("empty file keeps the phrase")
        << QByteArray() << AutodocLists::defaultOfferPhrase() << QStringList{};
    QTest::newRow("empty first line")
        << QByteArray("\r\nAnn\r\n") << u""_s << QStringList{u"Ann"_s};
}

void TestTextFiles::testInv()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, phrase);
    QFETCH(QStringList, offered);
    AutodocLists lists;
    AutodocOffersFile::parse(bytes, &lists);
    QCOMPARE(lists.offerPhrase, phrase);
    QCOMPARE(lists.offered, offered);
    if (!bytes.isEmpty() && bytes.contains("\r\n"))
        QCOMPARE(AutodocOffersFile::serialize(lists), bytes);
}

QTEST_GUILESS_MAIN(TestTextFiles)
#include "TestTextFiles.moc"
