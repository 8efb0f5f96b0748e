// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gamesite/GameUrlText.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestGameUrlText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void testToUrl_data();
    void testToUrl();
    void testToUrlInvalidHost();
    void testEncodeValue_data();
    void testEncodeValue();
    void testDecodeValue_data();
    void testDecodeValue();
    void testEveryByteRoundTrips();
};

void TestGameUrlText::testToUrl_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("encoded");

    const QString base = u"http://capital.localhost:18080/"_s;
    const QByteArray baseBytes = "http://capital.localhost:18080/";

    QTest::newRow("plain") << base + u"main.pl?edit=1"_s << baseBytes + "main.pl?edit=1";
    QTest::newRow("query delimiters and brackets stay")
        << base + u"ch.pl?a=1&b=x/y?z:@!$'()*,;=[k]~"_s
        << baseBytes + "ch.pl?a=1&b=x/y?z:@!$'()*,;=[k]~";
    QTest::newRow("escapes already made stay, lower-case hex too")
        << base + u"ch.pl?text=a%2Bb%2bc"_s << baseBytes + "ch.pl?text=a%2Bb%2Bc";
    // One lone "%" must not make Qt re-escape every other "%" of the address.
    QTest::newRow("lone percent") << base + u"ch.pl?text=a%2B 50%"_s
                                  << baseBytes + "ch.pl?text=a%2B%2050%25";
    QTest::newRow("percent with one hex digit")
        << base + u"x?t=%4g%A"_s << baseBytes + "x?t=%254g%25A";
    QTest::newRow("cannot go raw")
        << base + u"x?t= \"#<>\\^`{|}"_s << baseBytes + "x?t=%20%22%23%3C%3E%5C%5E%60%7B%7C%7D";
    QTest::newRow("controls") << base + u"x?t=a\tb\nc\u007F"_s << baseBytes + "x?t=a%09b%0Ac%7F";
    QTest::newRow("cyrillic as windows-1251")
        << base + u"ch.pl?text=Привет Ёж"_s << baseBytes + "ch.pl?text=%CF%F0%E8%E2%E5%F2%20%A8%E6";
    QTest::newRow("outside windows-1251: ?")
        << base + u"x?t=a中b😀c"_s << baseBytes + "x?t=a%3Fb%3Fc";
    QTest::newRow("outside windows-1251 in the path cannot start a query")
        << base + u"中.pl"_s << baseBytes + "%3F.pl";
    QTest::newRow("private prefix, plus escaped")
        << base + u"ch.pl?qqq=1&text=private [Foo] 1%2B1"_s
        << baseBytes + "ch.pl?qqq=1&text=private%20[Foo]%201%2B1";
}

void TestGameUrlText::testToUrl()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, encoded);
    const QUrl url = GameUrlText::toUrl(text);
    QVERIFY2(url.isValid(), qPrintable(url.errorString()));
    QCOMPARE(url.toEncoded(), encoded);
}

void TestGameUrlText::testToUrlInvalidHost()
{
    QVERIFY(!GameUrlText::toUrl(u"http://.localhost:18080/ch.pl?qqq=1"_s).isValid());
    QVERIFY(!GameUrlText::toUrl(u"http://город.localhost:18080/"_s).isValid());
}

void TestGameUrlText::testEncodeValue_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("encoded");

    QTest::newRow("plain nick unchanged") << u"Foo_bar-1.x~"_s << u"Foo_bar-1.x~"_s;
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("cannot add a parameter") << u"a&attack=x"_s << u"a%26attack%3Dx"_s;
    QTest::newRow("cannot cut or change the path") << u"a#b?c/d\\e"_s << u"a%23b%3Fc%2Fd%5Ce"_s;
    QTest::newRow("blank, plus, percent") << u"a b+c%d"_s << u"a%20b%2Bc%25d"_s;
    QTest::newRow("cyrillic") << u"Вася"_s << u"%C2%E0%F1%FF"_s;
    QTest::newRow("outside windows-1251") << u"a中"_s << u"a%3F"_s;
    QTest::newRow("surrogate pair is one ?") << u"😀"_s << u"%3F"_s;
    QTest::newRow("control") << QString(QChar(0)) << u"%00"_s;
}

void TestGameUrlText::testEncodeValue()
{
    QFETCH(QString, value);
    QFETCH(QString, encoded);
    QCOMPARE(GameUrlText::encodeValue(value), encoded);
}

void TestGameUrlText::testDecodeValue_data()
{
    QTest::addColumn<QString>("encoded");
    QTest::addColumn<QString>("value");

    QTest::newRow("plain") << u"12345"_s << u"12345"_s;
    QTest::newRow("cyrillic") << u"%C2%e0%F1%FF"_s << u"Вася"_s;
    QTest::newRow("escaped delimiters") << u"a%26b%3Dc"_s << u"a&b=c"_s;
    QTest::newRow("plus stays a plus") << u"a+b"_s << u"a+b"_s;
    QTest::newRow("percent at the end") << u"50%"_s << u"50%"_s;
    QTest::newRow("percent and one digit at the end") << u"a%4"_s << u"a%4"_s;
    QTest::newRow("percent without hex") << u"%zz%4g"_s << u"%zz%4g"_s;
    QTest::newRow("unescaped cyrillic") << u"Вася"_s << u"Вася"_s;
    QTest::newRow("empty") << QString() << QString();
}

void TestGameUrlText::testDecodeValue()
{
    QFETCH(QString, encoded);
    QFETCH(QString, value);
    QCOMPARE(GameUrlText::decodeValue(encoded), value);
}

void TestGameUrlText::testEveryByteRoundTrips()
{
    QString all;
    for (int b = 0; b < 256; ++b)
        all.append(
            GameUrlText::decodeValue(u"%"_s + QString::number(b, 16).rightJustified(2, u'0')));
    QCOMPARE(all.size(), 256);
    QCOMPARE(GameUrlText::decodeValue(GameUrlText::encodeValue(all)), all);
}

QTEST_GUILESS_MAIN(TestGameUrlText)
#include "TestGameUrlText.moc"
