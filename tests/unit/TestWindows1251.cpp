// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "base/Windows1251.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestWindows1251 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void testEncode_data();
    void testEncode();
    void testEveryByteRoundTrips();
};

void TestWindows1251::testEncode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("held"); // the text comes back from the bytes as it was

    QTest::newRow("ascii") << u"login=abc&psw=1"_s << QByteArray("login=abc&psw=1") << true;
    QTest::newRow("cyrillic") << u"Привет, Яя"_s << QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2, \xDF\xFF")
                              << true;
    QTest::newRow("yo and ukrainian") << u"ЁёЇї"_s << QByteArray("\xA8\xB8\xAF\xBF") << true;
    QTest::newRow("punctuation") << u"«—€№»"_s << QByteArray("\xAB\x97\x88\xB9\xBB") << true;
    // Characters the code page cannot hold become "?", never 0x1A.
    QTest::newRow("chinese") << u"a中b"_s << QByteArray("a?b") << false;
    QTest::newRow("snowman") << u"☃"_s << QByteArray("?") << false;
    QTest::newRow("surrogate pair is one character") << u"x😀y"_s << QByteArray("x?y") << false;
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << QByteArray("?") << false;
    QTest::newRow("control 0x1A passes as itself")
        << QString(QChar(0x1A)) << QByteArray("\x1A") << true;
    QTest::newRow("empty") << QString() << QByteArray() << true;
    QTest::newRow("a question mark is itself") << u"a?b"_s << QByteArray("a?b") << true;
}

void TestWindows1251::testEncode()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, held);
    QCOMPARE(Windows1251::encode(text), bytes);
    QCOMPARE(Windows1251::holds(text), held);
}

void TestWindows1251::testEveryByteRoundTrips()
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = Windows1251::decode(all);
    QCOMPARE(text.size(), 256);
    QCOMPARE(text.at(0xC0), QChar(u'А'));
    QCOMPARE(text.at(0x98), QChar(0x98));
    QCOMPARE(Windows1251::encode(text), all);
}

QTEST_GUILESS_MAIN(TestWindows1251)
#include "TestWindows1251.moc"
