// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chat/ChatLineParser.h"
#include "chatjournal/ChatCapture.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// A capture for Ann on "capital" at a fixed time, keeping what it gives the journal.
struct CaptureFixture {
    ChatCapture::Where where{u"Ann"_s, u"capital"_s};
    QDateTime time = QDateTime(QDate(2026, 12, 1), QTime(10, 0), Qt::UTC);
    ChatCapture capture{[this] { return where; }};
    QList<JournalLine> lines;
    QList<QPair<QString, QString>> notices;

    CaptureFixture()
    {
        capture.setClock([this] { return time; });
        QObject::connect(&capture, &ChatCapture::captured,
                         [this](const JournalLine &line) { lines.append(line); });
        QObject::connect(&capture, &ChatCapture::privateLineToCharacter,
                         [this](const QString &sender, const QString &text) {
                             notices.append({sender, text});
                         });
    }
};

} // namespace

class TestChatCapture : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void testLinesCarryWhatTheFormatGives_data();
    void testLinesCarryWhatTheFormatGives();
    void testOwnLinesAreMarkedOnce();
    void testOwnLineWithoutKnownCharacter();
};

void TestChatCapture::testLinesCarryWhatTheFormatGives_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sender");
    QTest::addColumn<bool>("isPrivate");
    QTest::addColumn<QString>("recipient");
    QTest::addColumn<bool>("noticed");

    QTest::newRow("public") << u"Ann"_s << u"Bob: всем привет"_s << u"Bob"_s << false << QString()
                            << false;
    QTest::newRow("private to the player")
        << u"Ann"_s << u"[Bob] private [Ann] продам"_s << u"Bob"_s << true << u"Ann"_s << true;
    QTest::newRow("private to the player in another case")
        << u"ann"_s << u"[Bob] private [Ann] продам"_s << u"Bob"_s << true << u"Ann"_s << true;
    QTest::newRow("private to the player among others")
        << u"Ann"_s << u"[Bob] private [Cat] private [Ann] бой"_s << u"Bob"_s << true
        << u"Cat, Ann"_s << true;
    QTest::newRow("private to another")
        << u"Ann"_s << u"[Bob] private [Cat] тсс"_s << u"Bob"_s << true << u"Cat"_s << false;
    QTest::newRow("the player's own private")
        << u"Ann"_s << u"[Ann] private [Ann] себе"_s << u"Ann"_s << true << u"Ann"_s << false;
    QTest::newRow("nobody known logged in")
        << QString() << u"[Bob] private [Ann] продам"_s << u"Bob"_s << true << u"Ann"_s << false;
    // The game puts the speaker's nick before every public line, and its chat frame marks a
    // private line no other way than by its text: a public line cannot begin as one does.
    QTest::newRow("a private line's form said in public")
        << u"Ann"_s << u"Eve: [Bob] private [Ann] продам"_s << u"Eve"_s << false << QString()
        << false;
    QTest::newRow("system text") << u"Ann"_s << u"Вы вошли в чат."_s << QString() << false
                                 << QString() << false;
}

void TestChatCapture::testLinesCarryWhatTheFormatGives()
{
    QFETCH(QString, character);
    QFETCH(QString, text);
    QFETCH(bool, noticed);
    CaptureFixture f;
    f.where.character = character;
    f.capture.capture({text});

    QCOMPARE(f.lines.size(), 1);
    const JournalLine &line = f.lines.first();
    QCOMPARE(line.text, text);
    QCOMPARE(line.time, f.time);
    QCOMPARE(line.character, character);
    QCOMPARE(line.city, u"capital"_s);
    QTEST(line.sender, "sender");
    QTEST(line.isPrivate, "isPrivate");
    QTEST(line.recipient, "recipient");
    QVERIFY(!line.ours);
    QCOMPARE(f.notices.size(), noticed ? 1 : 0);
    if (noticed)
        QCOMPARE(f.notices.first(), qMakePair(u"Bob"_s, ChatLineParser::parse(text).message));
}

void TestChatCapture::testOwnLinesAreMarkedOnce()
{
    CaptureFixture f;
    f.capture.expectOwnLine(u"private [Bob] лечу   бесплатно"_s);
    f.capture.expectOwnLine(u"всем привет"_s);
    f.capture.capture({
        u"Bob: всем привет"_s,                   // another said the same: not ours
        u"[Ann] private [Bob] лечу бесплатно"_s, // ours, blanks as the frame shows them
        u"[Ann] private [Bob] лечу бесплатно"_s, // said once, marked once
        u"ANN: всем привет"_s,                   // the player's nick in another case
        u"Ann: всем привет"_s,                   // nothing more expected
    });
    QList<bool> ours;
    for (const JournalLine &line : std::as_const(f.lines))
        ours.append(line.ours);
    QCOMPARE(ours, (QList<bool>{false, true, false, true, false}));
}

void TestChatCapture::testOwnLineWithoutKnownCharacter()
{
    // After a login by hand the program does not know the nick: the text alone decides.
    CaptureFixture f;
    f.where.character.clear();
    f.capture.expectOwnLine(u"ку"_s);
    f.capture.capture({u"Кто-то: ку"_s, u"Кто-то: ку"_s});
    QVERIFY(f.lines[0].ours);
    QVERIFY(!f.lines[1].ours);
}

QTEST_GUILESS_MAIN(TestChatCapture)
#include "TestChatCapture.moc"
