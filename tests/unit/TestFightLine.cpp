// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chat/PrivatePrefix.h"
#include "mercenaries/FightLine.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestFightLine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void testSplit_data();
    void testSplit();
    void testBuild_data();
    void testBuild();
    void testLineToCommands();
    void testPrivatePrefix();
};

void TestFightLine::testSplit_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");

    QTest::newRow("two a side") << u"Ann [10], Bob [9] против Cat [8], Dan [7] »» дальше"_s
                                << u"Ann [10], Bob [9]"_s << u"Cat [8], Dan [7] »"_s;
    QTest::newRow("no против") << u"Ann [10] »» дальше"_s << u"Null"_s << u"Null"_s;
    QTest::newRow("no »»") << u"Ann [10] против Cat [8] » дальше"_s << u"Ann [10]"_s << u"Null"_s;
    QTest::newRow("»»» cut after the first »")
        << u"Ann [10] против Cat [8] »»» x"_s << u"Ann [10]"_s << u"Cat [8] »"_s;
    QTest::newRow("против at 1") << u"против Cat [8] »»"_s << QString() << u"Cat [8] »"_s;
    QTest::newRow("против at 2") << u"xпротив Cat [8] »»"_s << QString() << u"Cat [8] »"_s;
    QTest::newRow("против at 3") << u"xyпротив Cat [8] »»"_s << u"x"_s << u"Cat [8] »"_s;
    QTest::newRow("против ends the line") << u"Ann [10] против"_s << u"Ann [10]"_s << u"Null"_s;
    QTest::newRow("the first против splits") << u"Ann [1] против Cat [2] против Dan [3] »»"_s
                                             << u"Ann [1]"_s << u"Cat [2] против Dan [3] »"_s;
    QTest::newRow("»» before против")
        << u"Ann »» [1] против Cat [2]"_s << u"Ann »» [1]"_s << u"Null"_s;
}

void TestFightLine::testSplit()
{
    QFETCH(QString, line);
    QFETCH(QString, left);
    QFETCH(QString, right);
    const FightSides sides = splitFightLine(line);
    QCOMPARE(sides.left, left);
    QCOMPARE(sides.right, right);
}

void TestFightLine::testBuild_data()
{
    QTest::addColumn<QString>("side");
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QString>("command");

    QTest::newRow("two players") << u"Ann [10], Bob [9]"_s << u"напали"_s
                                 << u"private [Ann] private [Bob] напали"_s;
    QTest::newRow("right side, » after the last")
        << u"Cat [8], Dan [7] »"_s << u"напали"_s << u"private [Cat] private [Dan] напали"_s;
    QTest::newRow("one player") << u"Ann [10]"_s << u"напали"_s << u"private [Ann] напали"_s;
    QTest::newRow("empty phrase") << u"Ann [10]"_s << QString() << u"private [Ann] "_s;
    QTest::newRow("nick with a blank")
        << u"Old Man [12], Bob [3]"_s << u"x"_s << u"private [Old Man] private [Bob] x"_s;
    QTest::newRow("Null") << u"Null"_s << u"напали"_s << u"Неизвестная строка."_s;
    QTest::newRow("empty side") << QString() << u"напали"_s << u"напали"_s;
    QTest::newRow("no level: nobody") << u"Ann"_s << u"напали"_s << u"напали"_s;
    QTest::newRow("last character a blank")
        << u"Ann [10], Bob "_s << u"напали"_s << u"private [Ann] напали"_s;
    QTest::newRow("blank and [ with no ]")
        << u"Ann [10], Bob [9"_s << u"напали"_s << u"private [Ann] private [Bob] напали"_s;
    QTest::newRow("blank and [ as the last two")
        << u"Ann ["_s << u"напали"_s << u"private [Ann] напали"_s;
    QTest::newRow("] at the end") << u"Ann [10]"_s << u"!"_s << u"private [Ann] !"_s;
}

void TestFightLine::testBuild()
{
    QFETCH(QString, side);
    QFETCH(QString, phrase);
    QFETCH(QString, command);
    QCOMPARE(buildPrivateCommand(side, phrase), command);
}

// The fight list's line as the chat automation uses it: one command per side.
void TestFightLine::testLineToCommands()
{
    const FightSides sides = splitFightLine(u"Ann [10], Bob [9] против Cat [8], Dan [7] »» дальше");
    QCOMPARE(buildPrivateCommand(sides.left, u"напали"_s), u"private [Ann] private [Bob] напали"_s);
    QCOMPARE(buildPrivateCommand(sides.right, u"напали"_s),
             u"private [Cat] private [Dan] напали"_s);

    const FightSides unknown = splitFightLine(u"Ann [10] ждёт"_s);
    QCOMPARE(buildPrivateCommand(unknown.left, u"напали"_s), u"Неизвестная строка."_s);
}

void TestFightLine::testPrivatePrefix()
{
    QCOMPARE(privatePrefix(u"Вася"), u"private [Вася] "_s);
    QCOMPARE(privatePrefix(QStringView()), u"private [] "_s);
}

QTEST_GUILESS_MAIN(TestFightLine)
#include "TestFightLine.moc"
