// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "login/CharacterPasswords.h"
#include "login/CharacterRoster.h"
#include "settings/OptionsRecord.h"
#include "settings/PasswordPlaceFile.h"
#include "support/FakePasswordStore.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstddef>

using namespace Qt::Literals::StringLiterals;

namespace {

using Answer = PasswordStore::Answer;
constexpr int kPasswordSlotBytes = 27; // a length byte and 26 of text

const StoredCharacter kAnn{u"Ann"_s, u"ann-secret"_s, u"capital"_s};
const StoredCharacter kBob{u"Bob"_s, u"bob-secret"_s, u"sandcity"_s};

OptionsRecord roster(const QList<StoredCharacter> &characters)
{
    OptionsRecord options = OptionsRecord::defaults();
    for (const StoredCharacter &c : characters) {
        if (!CharacterRoster::add(options, c.login, c.password, c.cityServer))
            qFatal("fixture: character refused");
    }
    return options;
}

QByteArray passwordBytes(const OptionsRecord &options, int slot)
{
    return options.toBytes().mid(offsetof(OptionsRecord, Passwords) + slot * kPasswordSlotBytes,
                                 kPasswordSlotBytes);
}

// Every byte of the record but the passwords of the first `slots` slots.
QByteArray allButPasswords(const OptionsRecord &options, int slots)
{
    QByteArray bytes = options.toBytes();
    bytes.remove(offsetof(OptionsRecord, Passwords), slots * kPasswordSlotBytes);
    return bytes;
}

// A slot as the record holds a password kept elsewhere: no length, every byte overwritten.
const QByteArray kForgotten = QByteArray(1, '\0') + QByteArray(26, 'q');

QString passwordOf(const OptionsRecord &options, int slot)
{
    return CharacterRoster::character(options, slot)->password;
}

// Lets the fake's answers, and the answers they lead to, arrive.
void settle()
{
    for (int turn = 0; turn < 10; ++turn)
        QCoreApplication::processEvents();
}

} // namespace

class TestCharacterPasswords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void testStartMovesPasswords_data();
    void testStartMovesPasswords();
    void testRecordKeepsPasswordUntilKeyringGivesItBack();
    void testSameCharacterTwiceStaysInRecord();
    void testPasswordFor_data();
    void testPasswordFor();
    void testAddedAndRemovedCharacters();
    void testRemovedWhileKeyringWrites();
    void testTurningOffBringsPasswordsBack();
    void testBroughtBackOnlyWhatTheRecordHolds_data();
    void testBroughtBackOnlyWhatTheRecordHolds();
    void testTypedPasswordKept_data();
    void testTypedPasswordKept();
    void testItemNames();
    void testPlaceFile_data();
    void testPlaceFile();
    void testPlaceFileWrittenForOwnerOnly();
};

void TestCharacterPasswords::testStartMovesPasswords_data()
{
    QTest::addColumn<bool>("available");
    QTest::addColumn<bool>("keepInKeyring");
    QTest::addColumn<std::optional<Answer>>("writeAnswer");
    QTest::addColumn<std::optional<Answer>>("readAnswer");
    QTest::addColumn<bool>("readsBackChanged");
    QTest::addColumn<bool>("moved");

    const std::optional<Answer> none;
    QTest::newRow("keyring takes it") << true << true << none << none << false << true;
    QTest::newRow("write refused, locked")
        << true << true << std::optional(Answer::Locked) << none << false << false;
    QTest::newRow("write failed") << true << true << std::optional(Answer::Failed) << none << false
                                  << false;
    QTest::newRow("read back fails")
        << true << true << none << std::optional(Answer::Locked) << false << false;
    QTest::newRow("read back differs") << true << true << none << none << true << false;
    QTest::newRow("no keyring") << false << true << none << none << false << false;
    QTest::newRow("player keeps them in the file")
        << true << false << none << none << false << false;
}

void TestCharacterPasswords::testStartMovesPasswords()
{
    QFETCH(bool, available);
    QFETCH(bool, keepInKeyring);
    QFETCH(std::optional<Answer>, writeAnswer);
    QFETCH(std::optional<Answer>, readAnswer);
    QFETCH(bool, readsBackChanged);
    QFETCH(bool, moved);

    OptionsRecord options = roster({kAnn, kBob});
    const OptionsRecord before = options;
    FakePasswordStore store;
    store.isAvailable = available;
    store.writeAnswer = writeAnswer;
    store.readAnswer = readAnswer;
    store.readsBackChanged = readsBackChanged;
    CharacterPasswords passwords(options, &store);
    passwords.start(keepInKeyring);
    settle();

    for (int slot = 0; slot < 2; ++slot) {
        const StoredCharacter character = slot == 0 ? kAnn : kBob;
        if (moved) {
            QCOMPARE(passwordBytes(options, slot), kForgotten);
            QVERIFY(store.items.value(CharacterPasswords::itemKey(character)).password ==
                    character.password);
        } else {
            QVERIFY(passwordOf(options, slot) == character.password);
        }
    }
    // Nothing else of the record changed.
    QCOMPARE(allButPasswords(options, 2), allButPasswords(before, 2));
    if (!available || !keepInKeyring)
        QCOMPARE(store.calls, QStringList());
}

void TestCharacterPasswords::testRecordKeepsPasswordUntilKeyringGivesItBack()
{
    OptionsRecord options = roster({kAnn});
    FakePasswordStore store;
    store.hold();
    CharacterPasswords passwords(options, &store);
    passwords.start(true);
    QCOMPARE(store.calls, QStringList{u"write Ann@capital"_s});

    store.release(); // written; the read back is asked for and held
    settle();
    QCOMPARE(store.calls, (QStringList{u"write Ann@capital"_s, u"read Ann@capital"_s}));
    QVERIFY2(passwordOf(options, 0) == kAnn.password, "the record let go before the read back");

    store.release();
    settle();
    QCOMPARE(passwordBytes(options, 0), kForgotten);
}

void TestCharacterPasswords::testSameCharacterTwiceStaysInRecord()
{
    // One item would serve both slots, and the second write would take the first's password.
    const StoredCharacter annAgain{kAnn.login, u"other"_s, kAnn.cityServer};
    const StoredCharacter annElsewhere{kAnn.login, u"third"_s, u"mooncity"_s};
    OptionsRecord options = roster({kAnn, annAgain, annElsewhere});
    FakePasswordStore store;
    CharacterPasswords passwords(options, &store);
    passwords.start(true);
    settle();

    QVERIFY(passwordOf(options, 0) == kAnn.password);
    QVERIFY(passwordOf(options, 1) == annAgain.password);
    QCOMPARE(passwordBytes(options, 2), kForgotten);
    QCOMPARE(store.items.keys(), QStringList{u"Ann@mooncity"_s});
}

void TestCharacterPasswords::testPasswordFor_data()
{
    QTest::addColumn<bool>("inRecord");
    QTest::addColumn<bool>("available");
    QTest::addColumn<std::optional<Answer>>("readAnswer");
    QTest::addColumn<bool>("found");
    QTest::addColumn<bool>("answeredAtOnce");
    QTest::addColumn<QString>("why");

    const std::optional<Answer> none;
    QTest::newRow("in the record") << true << true << none << true << true << QString();
    QTest::newRow("in the keyring")
        << false << true << none << false << false
        << u"Связка ключей не дала пароль этого персонажа: его там нет, или она заперта."_s;
    QTest::newRow("keyring locked") << false << true << std::optional(Answer::Locked) << false
                                    << false << u"Связка ключей заперта."_s;
    QTest::newRow("keyring failed") << false << true << std::optional(Answer::Failed) << false
                                    << false << u"Связка ключей не ответила."_s;
    QTest::newRow("no keyring, none in the record")
        << false << false << none << false << true
        << u"Пароль этого персонажа не сохранён, а связки ключей нет."_s;
}

void TestCharacterPasswords::testPasswordFor()
{
    QFETCH(bool, inRecord);
    QFETCH(bool, available);
    QFETCH(std::optional<Answer>, readAnswer);
    QFETCH(bool, answeredAtOnce);
    QFETCH(QString, why);

    OptionsRecord options = roster({kAnn});
    FakePasswordStore store;
    store.isAvailable = available;
    store.readAnswer = readAnswer;
    if (!inRecord)
        CharacterRoster::forgetPassword(options, 0);
    CharacterPasswords passwords(options, &store);

    std::optional<CharacterPasswords::Lookup> answer;
    passwords.passwordFor(0,
                          [&answer](const CharacterPasswords::Lookup &found) { answer = found; });
    QCOMPARE(answer.has_value(), answeredAtOnce);
    settle();
    QVERIFY(answer);
    if (inRecord) {
        QVERIFY(answer->password == kAnn.password);
    } else {
        QVERIFY2(!answer->password, "a password came where none was kept");
        QCOMPARE(answer->why, why);
    }

    // The item the keyring holds is what the login gets.
    if (!inRecord && available && !readAnswer) {
        store.items.insert(u"Ann@capital"_s, {u"label"_s, u"from-keyring"_s});
        answer.reset();
        passwords.passwordFor(
            0, [&answer](const CharacterPasswords::Lookup &found) { answer = found; });
        settle();
        QVERIFY(answer && answer->password == u"from-keyring"_s);
    }
}

void TestCharacterPasswords::testAddedAndRemovedCharacters()
{
    OptionsRecord options = roster({});
    FakePasswordStore store;
    CharacterPasswords passwords(options, &store);
    passwords.start(true);

    QVERIFY(CharacterRoster::add(options, kAnn.login, kAnn.password, kAnn.cityServer));
    passwords.characterAdded(0);
    QVERIFY(CharacterRoster::add(options, kBob.login, kBob.password, kBob.cityServer));
    passwords.characterAdded(1);
    settle();
    QCOMPARE(passwordBytes(options, 0), kForgotten);
    QCOMPARE(passwordBytes(options, 1), kForgotten);
    QCOMPARE(store.items.value(u"Ann@capital"_s).label, u"Vatrel: Ann (capital)"_s);

    QVERIFY(CharacterRoster::remove(options, 0));
    passwords.characterRemoved(kAnn);
    settle();
    QCOMPARE(store.items.keys(), QStringList{u"Bob@sandcity"_s});
    QCOMPARE(CharacterRoster::character(options, 0)->login, kBob.login);
}

void TestCharacterPasswords::testRemovedWhileKeyringWrites()
{
    OptionsRecord options = roster({kAnn});
    FakePasswordStore store;
    store.hold();
    CharacterPasswords passwords(options, &store);
    passwords.start(true);
    QVERIFY(CharacterRoster::remove(options, 0));
    passwords.characterRemoved(kAnn);
    store.release();
    settle();
    // The item written for a character already gone goes too.
    QVERIFY(store.items.isEmpty());
}

void TestCharacterPasswords::testTurningOffBringsPasswordsBack()
{
    OptionsRecord options = roster({kAnn, kBob});
    FakePasswordStore store;
    CharacterPasswords passwords(options, &store);
    passwords.start(true);
    settle();
    QCOMPARE(passwordBytes(options, 0), kForgotten);

    store.items.remove(u"Bob@sandcity"_s); // lost from the keyring meanwhile
    passwords.setKeepInKeyring(false);
    settle();
    QVERIFY(passwordOf(options, 0) == kAnn.password);
    QVERIFY2(passwordOf(options, 1).isEmpty(), "a password was made up for a missing item");
    QCOMPARE(passwords.placeText(), u"Пароли хранятся в файле настроек."_s);

    // Back on, they move again.
    passwords.setKeepInKeyring(true);
    settle();
    QCOMPARE(passwordBytes(options, 0), kForgotten);
}

void TestCharacterPasswords::testBroughtBackOnlyWhatTheRecordHolds_data()
{
    QTest::addColumn<QString>("inKeyring");
    QTest::addColumn<bool>("broughtBack");

    QTest::newRow("26 letters") << QString(26, u'ж') << true;
    QTest::newRow("27 letters") << QString(27, u'ж') << false;
    QTest::newRow("outside windows-1251") << u"密码"_s << false;
}

// A password changed in the keyring by hand may not fit the record: cut or changed there it
// would fail every login, so it stays in the keyring.
void TestCharacterPasswords::testBroughtBackOnlyWhatTheRecordHolds()
{
    QFETCH(QString, inKeyring);
    QFETCH(bool, broughtBack);

    OptionsRecord options = roster({kAnn});
    FakePasswordStore store;
    CharacterPasswords passwords(options, &store);
    passwords.start(true);
    settle();
    store.items[u"Ann@capital"_s].password = inKeyring;
    passwords.setKeepInKeyring(false);
    settle();
    QCOMPARE(passwordOf(options, 0) == inKeyring, broughtBack);
    if (!broughtBack)
        QCOMPARE(passwordBytes(options, 0), kForgotten);
}

void TestCharacterPasswords::testTypedPasswordKept_data()
{
    QTest::addColumn<bool>("keepInKeyring");
    QTest::addColumn<std::optional<Answer>>("writeAnswer");
    QTest::addColumn<bool>("inRecord");

    QTest::newRow("to the keyring") << true << std::optional<Answer>() << false;
    QTest::newRow("keyring refuses: to the record")
        << true << std::optional(Answer::Locked) << true;
    QTest::newRow("player keeps them in the file") << false << std::optional<Answer>() << true;
}

void TestCharacterPasswords::testTypedPasswordKept()
{
    QFETCH(bool, keepInKeyring);
    QFETCH(std::optional<Answer>, writeAnswer);
    QFETCH(bool, inRecord);

    OptionsRecord options = roster({kAnn});
    CharacterRoster::forgetPassword(options, 0);
    FakePasswordStore store;
    CharacterPasswords passwords(options, &store);
    passwords.start(keepInKeyring);
    store.writeAnswer = writeAnswer;
    passwords.keep(*CharacterRoster::character(options, 0), u"typed"_s);
    settle();

    QCOMPARE(passwordOf(options, 0) == u"typed"_s, inRecord);
    if (!inRecord) {
        QCOMPARE(passwordBytes(options, 0), kForgotten);
        QVERIFY(store.items.value(u"Ann@capital"_s).password == u"typed"_s);
    }
}

void TestCharacterPasswords::testItemNames()
{
    // The same login on two city servers gives two items.
    QCOMPARE(CharacterPasswords::itemKey(kAnn), u"Ann@capital"_s);
    QVERIFY(CharacterPasswords::itemKey(kAnn) !=
            CharacterPasswords::itemKey({kAnn.login, {}, u"mooncity"_s}));
    QCOMPARE(CharacterPasswords::itemLabel({u"Воин"_s, {}, u"capital"_s}),
             u"Vatrel: Воин (capital)"_s);
}

void TestCharacterPasswords::testPlaceFile_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file
    QTest::addColumn<bool>("inKeyring");

    QTest::newRow("no file") << QByteArray() << true;
    QTest::newRow("off") << QByteArray("keyring=0\n") << false;
    QTest::newRow("on, Windows line end") << QByteArray("keyring=1\r\n") << true;
    QTest::newRow("spaces") << QByteArray(" keyring = 0 \n") << false;
    QTest::newRow("a value it does not know") << QByteArray("keyring=maybe\n") << true;
    QTest::newRow("no line end, other keys") << QByteArray("other=0\nkeyring=0") << false;
}

void TestCharacterPasswords::testPlaceFile()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, inKeyring);

    QTemporaryDir dir;
    const QString path = dir.filePath(PasswordPlaceFile::fileName());
    if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    const Result<bool> read = PasswordPlaceFile::read(path);
    QVERIFY(read.ok());
    QCOMPARE(read.value(), inKeyring);
}

void TestCharacterPasswords::testPlaceFileWrittenForOwnerOnly()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(PasswordPlaceFile::fileName());
    for (const bool inKeyring : {false, true}) {
        QVERIFY(PasswordPlaceFile::write(path, inKeyring).ok());
        QCOMPARE(PasswordPlaceFile::read(path).value(), inKeyring);
    }
    QCOMPARE(TestFiles::modeBits(path), 0600);
}

QTEST_GUILESS_MAIN(TestCharacterPasswords)
#include "TestCharacterPasswords.moc"
