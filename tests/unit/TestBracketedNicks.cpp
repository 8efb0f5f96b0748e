// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "extrawindows/BracketedNicks.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

// The nicks a chat line addresses, as "Анализировать" finds them.
class TestBracketedNicks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void testFind_data();
    void testFind();
};

void TestBracketedNicks::testFind_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("nicks");

    QTest::newRow("both prefixes")
        << u"private [Foo] to [Bar] привет"_s << QStringList{u"Foo"_s, u"Bar"_s};
    QTest::newRow("never closed") << u"[Foo"_s << QStringList();
    QTest::newRow("closing bracket outside") << u"a]b[c]"_s << QStringList{u"c"_s};
    QTest::newRow("opening bracket inside") << u"[[x]"_s << QStringList{u"[x"_s};
    QTest::newRow("empty nick") << u"[]"_s << QStringList{QString()};
    QTest::newRow("last one left open") << u"[A] [B"_s << QStringList{u"A"_s};
    QTest::newRow("blanks kept") << u"[ Foo Bar ]"_s << QStringList{u" Foo Bar "_s};
    QTest::newRow("no brackets") << u"привет всем"_s << QStringList();
    QTest::newRow("empty text") << QString() << QStringList();
    QTest::newRow("same nick twice") << u"[A][A]"_s << QStringList{u"A"_s, u"A"_s};
}

void TestBracketedNicks::testFind()
{
    QFETCH(QString, text);
    QFETCH(QStringList, nicks);
    QCOMPARE(BracketedNicks::find(text), nicks);
}

QTEST_GUILESS_MAIN(TestBracketedNicks)
#include "TestBracketedNicks.moc"
