// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "friends/FriendsList.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

QList<FriendEntry> friendsNamed(const QStringList &nicks)
{
    QList<FriendEntry> entries;
    for (const QString &nick : nicks)
        entries.append({nick, nick + u" описание"_s});
    return entries;
}

QList<FriendEntry> fullList()
{
    QStringList nicks;
    for (int i = 0; i < MaxFriends; ++i)
        nicks.append(u"n%1"_s.arg(i));
    return friendsNamed(nicks);
}

} // namespace

// The rules of the friends list over the entries kept for the run.
class TestFriendsList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void testAdd_data();
    void testAdd();
    void testRemove_data();
    void testRemove();
    void testAddressing();
};

void TestFriendsList::testAdd_data()
{
    QTest::addColumn<QList<FriendEntry>>("before");
    QTest::addColumn<QString>("nick");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("added");

    const QList<FriendEntry> two = friendsNamed({u"Ann"_s, u"Bob"_s});
    QTest::newRow("appended last") << two << u"Cid"_s << u"маг"_s << true;
    QTest::newRow("same nick again") << two << u"Ann"_s << u"другая"_s << true;
    QTest::newRow("empty nick") << two << QString() << u"маг"_s << false;
    QTest::newRow("empty description") << two << u"Cid"_s << QString() << false;
    QTest::newRow("one place left") << fullList().mid(1) << u"Cid"_s << u"маг"_s << true;
    QTest::newRow("full") << fullList() << u"Cid"_s << u"маг"_s << false;
}

void TestFriendsList::testAdd()
{
    QFETCH(QList<FriendEntry>, before);
    QFETCH(QString, nick);
    QFETCH(QString, description);
    QFETCH(bool, added);

    QList<FriendEntry> entries = before;
    FriendsList list(entries);
    QCOMPARE(list.add(nick, description), added);
    QList<FriendEntry> expected = before;
    if (added)
        expected.append({nick, description});
    QCOMPARE(entries, expected);
    QCOMPARE(list.count(), expected.size());
    QCOMPARE(list.isFull(), expected.size() == MaxFriends);
}

void TestFriendsList::testRemove_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("left");

    QTest::newRow("first") << 0 << QStringList{u"Bob"_s, u"Cid"_s};
    QTest::newRow("middle") << 1 << QStringList{u"Ann"_s, u"Cid"_s};
    QTest::newRow("last") << 2 << QStringList{u"Ann"_s, u"Bob"_s};
    QTest::newRow("none selected") << -1 << QStringList{u"Ann"_s, u"Bob"_s, u"Cid"_s};
    QTest::newRow("past the end") << 3 << QStringList{u"Ann"_s, u"Bob"_s, u"Cid"_s};
}

// The entries after the removed one move down with their own descriptions.
void TestFriendsList::testRemove()
{
    QFETCH(int, index);
    QFETCH(QStringList, left);

    QList<FriendEntry> entries = friendsNamed({u"Ann"_s, u"Bob"_s, u"Cid"_s});
    FriendsList list(entries);
    QCOMPARE(list.remove(index), index >= 0 && index < 3);
    QCOMPARE(entries, friendsNamed(left));
}

void TestFriendsList::testAddressing()
{
    QCOMPARE(FriendsList::addressing(FriendsList::Addressing::Private, u"Foo Bar"_s),
             u"private [Foo Bar] "_s);
    QCOMPARE(FriendsList::addressing(FriendsList::Addressing::To, u"Foo"_s), u"to [Foo] "_s);
}

QTEST_GUILESS_MAIN(TestFriendsList)
#include "TestFriendsList.moc"
