// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chatjournal/JournalSearchTerms.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestJournalSearchTerms : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void testFromSearchBox_data();
    void testFromSearchBox();
};

// Which way each term of the box goes: to the full-text index as a quoted string, or to the text
// search as typed when the index keeps nothing of it.
void TestJournalSearchTerms::testFromSearchBox_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("match");
    QTest::addColumn<QStringList>("plainTexts");

    QTest::newRow("words") << u"продам  меч"_s << u"\"продам\" \"меч\""_s << QStringList();
    QTest::newRow("a phrase, its blanks kept")
        << u"\"добрый  день\""_s << u"\"добрый  день\""_s << QStringList();
    QTest::newRow("query syntax is words")
        << u"NEAR(a OR b*)"_s << u"\"NEAR(a\" \"OR\" \"b*)\""_s << QStringList();
    QTest::newRow("signs alone as typed")
        << u":) меч !!!"_s << u"\"меч\""_s << QStringList{u":)"_s, u"!!!"_s};
    QTest::newRow("emoji as typed") << u"😀"_s << QString() << QStringList{u"😀"_s};
    QTest::newRow("NUL as a blank") << u"a\u0000b"_s << u"\"a b\""_s << QStringList();
    QTest::newRow("lone surrogate") << u"a"_s + QChar(0xD800) << u"\"a\uFFFD\""_s << QStringList();
    // Letters now, marks to the index's tokenizer: it would be asked for no word at all.
    QTest::newRow("New Tai Lue vowel") << u"\u19B0"_s << QString() << QStringList{u"\u19B0"_s};
    QTest::newRow("Vedic sign") << u"\u1CF2\u1CF3"_s << QString() << QStringList{u"\u1CF2\u1CF3"_s};
    QTest::newRow("such a letter beside a word")
        << u"\u19C8ab"_s << u"\"\u19C8ab\""_s << QStringList();
}

void TestJournalSearchTerms::testFromSearchBox()
{
    QFETCH(QString, box);
    const JournalSearchTerms terms = JournalSearchTerms::fromSearchBox(box);
    QTEST(terms.match, "match");
    QTEST(terms.plainTexts, "plainTexts");
}

QTEST_APPLESS_MAIN(TestJournalSearchTerms)
#include "TestJournalSearchTerms.moc"
