// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "base/SequentialReader.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestSequentialReader : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void testLines_data();
    void testLines();
    void testNumbers_data();
    void testNumbers();
    void testNumberSkipsRestOfLine();
    void testNumberAtEndIsZero();
};

void TestSequentialReader::testLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines"); // every line read until atEnd()

    QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("no final break") << QByteArray("a\r\nb") << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("lone cr") << QByteArray("a\rb") << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("lone lf belongs to the line")
        << QByteArray("a\nb\n") << QStringList{u"a\nb\n"_s};
    QTest::newRow("one lf skipped after cr")
        << QByteArray("a\r\n\nb") << QStringList{u"a"_s, u"\nb"_s};
    QTest::newRow("empty lines") << QByteArray("\r\n\r\n") << QStringList{u""_s, u""_s};
    QTest::newRow("ctrl-z ends the file")
        << QByteArray("a\r\nb\x1A\r\nc") << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("ctrl-z first") << QByteArray("\x1A"
                                                "abc")
                                  << QStringList{};
    QTest::newRow("windows-1251") << QByteArray("\xCD\xE8\xEA") << QStringList{u"Ник"_s};
    QTest::newRow("empty file") << QByteArray() << QStringList{};
}

void TestSequentialReader::testLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    SequentialReader reader(bytes);
    QStringList read;
    while (!reader.atEnd() && read.size() < 10)
        read.append(reader.readLine());
    QCOMPARE(read, lines);
    QCOMPARE(reader.readLine(), QString()); // at the end a line is empty
}

void TestSequentialReader::testNumbers_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");

    QTest::newRow("decimal") << QByteArray("230\r\n") << true << 230;
    QTest::newRow("blanks before") << QByteArray("   45\r\n") << true << 45;
    QTest::newRow("breaks before") << QByteArray("\r\n\r\n 7") << true << 7;
    QTest::newRow("tab after") << QByteArray("12\tx\r\n") << true << 12;
    QTest::newRow("negative") << QByteArray("-15") << true << -15;
    QTest::newRow("plus") << QByteArray("+15") << true << 15;
    QTest::newRow("hexadecimal") << QByteArray("$2D") << true << 45;
    QTest::newRow("hexadecimal lower") << QByteArray("$ff") << true << 255;
    QTest::newRow("hexadecimal all bits") << QByteArray("$FFFFFFFF") << true << -1;
    QTest::newRow("negative hexadecimal") << QByteArray("-$10") << true << -16;
    QTest::newRow("int max") << QByteArray("2147483647") << true << 2147483647;
    QTest::newRow("int min") << QByteArray("-2147483648") << true << int(-2147483648LL);
    QTest::newRow("overflow") << QByteArray("2147483648") << false << 0;
    QTest::newRow("hexadecimal overflow") << QByteArray("$100000000") << false << 0;
    QTest::newRow("letters") << QByteArray("abc\r\n") << false << 0;
    QTest::newRow("digits then letters") << QByteArray("12ab") << false << 0;
    QTest::newRow("sign only") << QByteArray("-") << false << 0;
    QTest::newRow("dollar only") << QByteArray("$") << false << 0;
    QTest::newRow("decimal point") << QByteArray("1.5") << false << 0;
    // A number is read from at most 32 characters; the rest of its line is skipped.
    QTest::newRow("33 characters cut at 32") << QByteArray(31, '0') + "45" << true << 4;
    QTest::newRow("ctrl-z ends the number") << QByteArray("42\x1A"
                                                          "9")
                                            << true << 42;
}

void TestSequentialReader::testNumbers()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, ok);
    QFETCH(int, value);
    SequentialReader reader(bytes);
    const Result<int> read = reader.readNumber();
    QCOMPARE(read.ok(), ok);
    if (ok) {
        QCOMPARE(read.value(), value);
        QVERIFY(read.error().isEmpty());
    } else {
        QVERIFY(!read.error().isEmpty());
    }
}

void TestSequentialReader::testNumberSkipsRestOfLine()
{
    SequentialReader reader("10 twenty\r\n30\r\nnext\r\n");
    QCOMPARE(reader.readNumber().value(), 10);
    QCOMPARE(reader.readNumber().value(), 30);
    QCOMPARE(reader.readLine(), u"next"_s);
    QVERIFY(reader.atEnd());
}

void TestSequentialReader::testNumberAtEndIsZero()
{
    SequentialReader reader("5\r\n  \r\n");
    QCOMPARE(reader.readNumber().value(), 5);
    for (int i = 0; i < 2; ++i) {
        const Result<int> atEnd = reader.readNumber();
        QVERIFY(atEnd.ok());
        QCOMPARE(atEnd.value(), 0);
    }
}

QTEST_GUILESS_MAIN(TestSequentialReader)
#include "TestSequentialReader.moc"
