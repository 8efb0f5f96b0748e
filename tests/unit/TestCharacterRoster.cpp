// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "base/Windows1251.h"
#include "login/CharacterRoster.h"
#include "settings/OptionsRecord.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Character {
    QString login;
    QString password;
    QString city;
};

// Six characters whose passwords are each made of one letter of their own, so that a byte
// left behind in the record shows whose it was. Long passwords follow short ones: a move that
// copied only the text would leave the tail of the longer one.
const Character kCharacters[OptionsRecord::MaxCharacters] = {
    {u"Ann"_s, QString(26, u'Ж'), u"capital"_s},   {u"Bob"_s, u"bb"_s, u"sandcity"_s},
    {u"Воин"_s, QString(20, u'c'), u"mooncity"_s}, {u"Dan"_s, u"ddd"_s, u"frostcity"_s},
    {u"Eve"_s, QString(26, u'e'), u"rivercity"_s}, {u"Fox"_s, u"f"_s, u"stonecity"_s},
};

OptionsRecord withCharacters(int count)
{
    OptionsRecord options = OptionsRecord::defaults();
    for (int i = 0; i < count; ++i) {
        const Character &c = kCharacters[i];
        if (!CharacterRoster::add(options, c.login, c.password, c.city))
            qFatal("fixture: character %d refused", i);
    }
    return options;
}

// The passwords as the record holds them: 6 slots of a length byte and 26 bytes.
QByteArray passwordArea(const OptionsRecord &options)
{
    return options.toBytes().mid(offsetof(OptionsRecord, Passwords), sizeof options.Passwords);
}

template <int Capacity>
QByteArray tail(const CountedString<Capacity> &text)
{
    const auto *bytes = reinterpret_cast<const char *>(text.bytes);
    return QByteArray(bytes + text.usedLength(), Capacity - text.usedLength());
}

} // namespace

class TestCharacterRoster : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void testAdd_data();
    void testAdd();
    void testAddUpToSix();
    void testDelete_data();
    void testDelete();
    void testDeleteOutsideUsedSlots_data();
    void testDeleteOutsideUsedSlots();
    void testDamagedCountStaysInBounds();
};

void TestCharacterRoster::testAdd_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("city");
    QTest::addColumn<bool>("added");
    QTest::addColumn<QString>("storedLogin");
    QTest::addColumn<QString>("storedPassword");
    QTest::addColumn<QString>("storedCity");

    QTest::newRow("plain") << u"Ann"_s << u"a&b+c %"_s << u"capital"_s << true << u"Ann"_s
                           << u"a&b+c %"_s << u"capital"_s;
    QTest::newRow("61-character login: first 60")
        << QString(60, u'L') + u'x' << u"pw"_s << u"capital"_s << true << QString(60, u'L')
        << u"pw"_s << u"capital"_s;
    QTest::newRow("27-character password: first 26")
        << u"Ann"_s << QString(26, u'п') + u'x' << u"capital"_s << true << u"Ann"_s
        << QString(26, u'п') << u"capital"_s;
    QTest::newRow("31-character city: first 30")
        << u"Ann"_s << u"pw"_s << QString(30, u'c') + u'x' << true << u"Ann"_s << u"pw"_s
        << QString(30, u'c');
    QTest::newRow("cyrillic login at full length")
        << QString(61, u'Я') << u"pw"_s << u"capital"_s << true << QString(60, u'Я') << u"pw"_s
        << u"capital"_s;
    QTest::newRow("empty login refused")
        << QString() << u"pw"_s << u"capital"_s << false << QString() << QString() << QString();
    QTest::newRow("empty password refused")
        << u"Ann"_s << QString() << u"capital"_s << false << QString() << QString() << QString();
}

void TestCharacterRoster::testAdd()
{
    QFETCH(QString, login);
    QFETCH(QString, password);
    QFETCH(QString, city);
    QFETCH(bool, added);
    QFETCH(QString, storedLogin);
    QFETCH(QString, storedPassword);
    QFETCH(QString, storedCity);

    OptionsRecord options = withCharacters(1);
    const QByteArray before = options.toBytes();
    QCOMPARE(CharacterRoster::add(options, login, password, city), added);
    if (!added) {
        QCOMPARE(options.toBytes(), before);
        return;
    }
    QCOMPARE(options.CharacterCount, quint8(2));
    QCOMPARE(options.Logins[1].text(), storedLogin);
    QCOMPARE(options.Passwords[1].text(), storedPassword);
    QCOMPARE(options.Cities[1].text(), storedCity);
    QCOMPARE(CharacterRoster::logins(options), QStringList({u"Ann"_s, storedLogin}));
}

// Six fit, a login twice included; the seventh leaves the record as it was.
void TestCharacterRoster::testAddUpToSix()
{
    OptionsRecord options = withCharacters(5);
    QVERIFY(CharacterRoster::add(options, u"Ann"_s, u"other"_s, u"windcity"_s));
    QCOMPARE(CharacterRoster::logins(options),
             QStringList({u"Ann"_s, u"Bob"_s, u"Воин"_s, u"Dan"_s, u"Eve"_s, u"Ann"_s}));

    const QByteArray full = options.toBytes();
    QVERIFY(!CharacterRoster::add(options, u"Gus"_s, u"pw"_s, u"capital"_s));
    QCOMPARE(options.toBytes(), full);
}

void TestCharacterRoster::testDelete_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("index");

    QTest::newRow("first of three") << 3 << 0;
    QTest::newRow("middle of three") << 3 << 1;
    QTest::newRow("last of three") << 3 << 2;
    QTest::newRow("first of six") << 6 << 0;
    QTest::newRow("sixth of six") << 6 << 5;
    QTest::newRow("the only one") << 1 << 0;
}

// The others keep their own password and city in their new slots, and the record keeps no
// byte of the deleted password nor of a password that moved away from a slot.
void TestCharacterRoster::testDelete()
{
    QFETCH(int, count);
    QFETCH(int, index);

    OptionsRecord options = withCharacters(count);
    QVERIFY(CharacterRoster::remove(options, index));
    QCOMPARE(options.CharacterCount, quint8(count - 1));

    QList<Character> left(std::begin(kCharacters), std::begin(kCharacters) + count);
    left.removeAt(index);
    QStringList logins;
    for (qsizetype slot = 0; slot < left.size(); ++slot) {
        logins.append(left[slot].login);
        QCOMPARE(options.Passwords[slot].text(), left[slot].password);
        QCOMPARE(options.Cities[slot].text(), left[slot].city);
    }
    QCOMPARE(CharacterRoster::logins(options), logins);

    // Every slot the deletion passed holds its text and then only "q".
    for (int slot = index; slot < count; ++slot) {
        QCOMPARE(tail(options.Logins[slot]),
                 QByteArray(60 - options.Logins[slot].usedLength(), 'q'));
        QCOMPARE(tail(options.Passwords[slot]),
                 QByteArray(26 - options.Passwords[slot].usedLength(), 'q'));
    }
    const QByteArray area = passwordArea(options);
    for (int i = 0; i < count; ++i) {
        const QByteArray password = Windows1251::encode(kCharacters[i].password);
        const qsizetype expected = i == index ? 0 : password.size();
        QVERIFY2(area.count(password[0]) == expected,
                 qPrintable(u"password of %1"_s.arg(kCharacters[i].login)));
    }
}

void TestCharacterRoster::testDeleteOutsideUsedSlots_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("index");

    QTest::newRow("negative") << 3 << -1;
    QTest::newRow("one past the last") << 3 << 3;
    QTest::newRow("unused slot") << 3 << 5;
    QTest::newRow("past the record") << 6 << 6;
    QTest::newRow("empty roster") << 0 << 0;
}

void TestCharacterRoster::testDeleteOutsideUsedSlots()
{
    QFETCH(int, count);
    QFETCH(int, index);

    OptionsRecord options = withCharacters(count);
    const QByteArray before = options.toBytes();
    QVERIFY(!CharacterRoster::remove(options, index));
    QCOMPARE(options.toBytes(), before);
}

// A count above six never comes from a good file; even so nothing reads or writes past the slots.
void TestCharacterRoster::testDamagedCountStaysInBounds()
{
    OptionsRecord options = withCharacters(6);
    options.CharacterCount = 200;
    QCOMPARE(CharacterRoster::logins(options).size(), 6);
    QVERIFY(!CharacterRoster::add(options, u"Gus"_s, u"pw"_s, u"capital"_s));
    QVERIFY(!CharacterRoster::remove(options, 100));
    QVERIFY(CharacterRoster::remove(options, 5));
    QCOMPARE(options.CharacterCount, quint8(5));
}

QTEST_GUILESS_MAIN(TestCharacterRoster)
#include "TestCharacterRoster.moc"
