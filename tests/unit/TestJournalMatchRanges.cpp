// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chatjournal/JournalMatchRanges.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

using Ranges = QList<std::pair<qsizetype, qsizetype>>;

// "start+length" for each range, blank between them: a failure shows what was marked.
QString written(const Ranges &ranges)
{
    QStringList parts;
    for (const auto &[start, length] : ranges)
        parts.append(u"%1+%2"_s.arg(start).arg(length));
    return parts.join(u' ');
}

} // namespace

class TestJournalMatchRanges : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void testRanges_data();
    void testRanges();
};

void TestJournalMatchRanges::testRanges_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("searchBox");
    QTest::addColumn<QString>("ranges");

    QTest::newRow("a word") << u"привет всем"_s << u"всем"_s << u"7+4"_s;
    QTest::newRow("every occurrence") << u"ab ab xab"_s << u"ab"_s << u"0+2 3+2 7+2"_s;
    QTest::newRow("Cyrillic in any case") << u"ПРИВЕТ, Привет"_s << u"пРиВеТ"_s << u"0+6 8+6"_s;
    QTest::newRow("ё and Ё") << u"Ёлка ёлка"_s << u"ёЛКА"_s << u"0+4 5+4"_s;
    QTest::newRow("words in the order of the text")
        << u"мир и привет"_s << u"привет мир"_s << u"0+3 6+6"_s;
    QTest::newRow("blanks of any kind between words")
        << u"меч и щит"_s << u"  меч\tщит \n"_s << u"0+3 6+3"_s;
    QTest::newRow("a phrase kept whole")
        << u"он сказал: добрый день"_s << u"\"добрый день\""_s << u"11+11"_s;
    QTest::newRow("a phrase is not its words apart")
        << u"день добрый"_s << u"\"добрый день\""_s << QString();
    QTest::newRow("a phrase and a word")
        << u"продам меч, добрый день"_s << u"меч \"добрый день\""_s << u"7+3 12+11"_s;
    QTest::newRow("blanks inside a phrase")
        << u"добрый день"_s << u"\"  добрый   день \""_s << u"0+11"_s;
    QTest::newRow("overlapping words merged") << u"abcdef"_s << u"abc cde"_s << u"0+5"_s;
    QTest::newRow("a word inside another") << u"приватный"_s << u"ват приват"_s << u"0+6"_s;
    QTest::newRow("a word overlapping itself") << u"aaaa b"_s << u"aa"_s << u"0+4"_s;
    QTest::newRow("unbalanced quote takes the rest")
        << u"x добрый день y"_s << u"y \"добрый день"_s << u"2+11 14+1"_s;
    QTest::newRow("a quote ends the word before it")
        << u"ab cd ef"_s << u"ab\"cd ef\""_s << u"0+2 3+5"_s;
    QTest::newRow("markup is text") << u"<b>жирный</b>"_s << u"<b>"_s << u"0+3"_s;
    QTest::newRow("search syntax is text") << u"a OR b* (c)"_s << u"b* (c)"_s << u"5+2 8+3"_s;
    QTest::newRow("emoji") << u"a😀b"_s << u"😀"_s << u"1+2"_s;
    QTest::newRow("not in the text") << u"привет"_s << u"пока"_s << QString();
    QTest::newRow("empty box") << u"привет"_s << QString() << QString();
    QTest::newRow("blanks only") << u"привет"_s << u" \t "_s << QString();
    QTest::newRow("empty phrase") << u"привет \"\""_s << u"\"\" \""_s << QString();
    QTest::newRow("empty text") << QString() << u"привет"_s << QString();
}

void TestJournalMatchRanges::testRanges()
{
    QFETCH(QString, text);
    QFETCH(QString, searchBox);
    QFETCH(QString, ranges);
    QCOMPARE(written(journalMatchRanges(text, searchBox)), ranges);
}

QTEST_APPLESS_MAIN(TestJournalMatchRanges)
#include "TestJournalMatchRanges.moc"
