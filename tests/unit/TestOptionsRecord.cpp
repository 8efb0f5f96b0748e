// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "base/Windows1251.h"
#include "settings/OptionsFile.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr quint8 kKey = 77;

// Writes a counted string at `offset` the way the file holds it, independent of OptionsRecord.
void putCounted(QByteArray &record, int offset, const QByteArray &text, quint8 xorKey = 0)
{
    record[offset] = char(text.size());
    for (int i = 0; i < text.size(); ++i)
        record[offset + 1 + i] = char(quint8(text[i]) ^ xorKey);
}

// A file record of three characters, built byte by byte from the documented offsets: logins
// at 0 (61 bytes each), passwords at 366 (27 each, scrambled), cities at 528 (31 each).
QByteArray threeCharacterFile()
{
    QByteArray file(OptionsRecord::Size, '\0');
    const QByteArray logins[] = {"hero", Windows1251::encode(u"Рыцарь"), "x y&z"};
    const QByteArray passwords[] = {"secret", "", "p+a%s s"};
    const QByteArray cities[] = {"capital", "sand", "moon"};
    for (int i = 0; i < 3; ++i) {
        putCounted(file, 61 * i, logins[i]);
        putCounted(file, 366 + 27 * i, passwords[i], kKey);
        putCounted(file, 528 + 31 * i, cities[i]);
    }
    file[714] = 3;
    file[715] = 'R'; // reserved bytes travel with the record
    file[718] = char(0xF6);
    file[719] = char(0xFF); // GenLeft -10
    file[720] = 0x2C;
    file[721] = 0x01;       // GenTop 300
    file[723] = 1;          // TradeRoomsOnly
    file[727] = 2;          // any non-zero byte is true
    file[732] = 4;          // AutodocMinLevel
    file[733] = 10;         // AutodocMaxLevel
    file[900] = char(0xAB); // reserved
    putCounted(file, 1022, "tray");
    // Bytes after a text keep what they held, in used and unused slots alike.
    file[61 * 0 + 1 + 10] = 'q';
    file[366 + 27 * 0 + 1 + 20] = 'q';
    putCounted(file, 61 * 4, "left over");
    putCounted(file, 366 + 27 * 4, "unused");
    return file;
}

} // namespace

class TestOptionsRecord : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void testDefaults();
    void testThreeCharactersLoad();
    void testRoundTripKeepsEveryByte();
    void testSaveWritesPasswordsScrambled();
    void testSaveIsReadableByOwnerOnly();
    void testSaveNeverScramblesTwice();
    void testScrambleLeavesEmptyAndUnusedPasswords();
    void testSetTextTruncatesAndKeepsTail();
    void testDamagedFile_data();
    void testDamagedFile();
    void testLongerFileReadsRecord();
    void testMissingFile();
    void testUnreadableFile();
    void testWriteFailureLeavesOldFile();

private:
    QString path() const { return m_dir->filePath(u"options.vtl"_s); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestOptionsRecord::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestOptionsRecord::testDefaults()
{
    const OptionsRecord record = OptionsRecord::defaults();
    QByteArray expected(OptionsRecord::Size, '\0');
    expected[723] = 1;
    expected[724] = 1;
    QCOMPARE(record.toBytes(), expected);
}

void TestOptionsRecord::testThreeCharactersLoad()
{
    TestFiles::writeAll(path(), threeCharacterFile());
    const auto loaded = OptionsFile::loadOptions(path(), kKey);
    QCOMPARE(loaded.status, OptionsFile::LoadResult::Status::Loaded);
    const OptionsRecord &r = loaded.record;
    QCOMPARE(r.CharacterCount, 3);
    QCOMPARE(r.Logins[0].text(), u"hero"_s);
    QCOMPARE(r.Logins[1].text(), u"Рыцарь"_s);
    QCOMPARE(r.Logins[2].text(), u"x y&z"_s);
    QCOMPARE(r.Passwords[0].text(), u"secret"_s);
    QCOMPARE(r.Passwords[1].text(), QString());
    QCOMPARE(r.Passwords[2].text(), u"p+a%s s"_s);
    QCOMPARE(r.Cities[1].text(), u"sand"_s);
    QCOMPARE(r.GenLeft, qint16(-10));
    QCOMPARE(r.GenTop, qint16(300));
    QVERIFY(r.TradeRoomsOnly);
    QVERIFY(!r.FastMagicEnabled);
    QVERIFY(r.AlwaysFullInfo);
    QCOMPARE(r.AutodocMinLevel, 4);
    QCOMPARE(r.AutodocMaxLevel, 10);
    QCOMPARE(r.RestorePassword.text(), u"tray"_s);
    // An unused slot is left scrambled as it was: nobody reads it.
    QCOMPARE(r.Logins[4].text(), u"left over"_s);
}

void TestOptionsRecord::testRoundTripKeepsEveryByte()
{
    const QByteArray original = threeCharacterFile();
    TestFiles::writeAll(path(), original);
    const auto loaded = OptionsFile::loadOptions(path(), kKey);
    QVERIFY(OptionsFile::saveOptions(path(), loaded.record, kKey).ok());
    QCOMPARE(TestFiles::readAll(path()), original);
}

void TestOptionsRecord::testSaveWritesPasswordsScrambled()
{
    OptionsRecord record = OptionsRecord::defaults();
    record.CharacterCount = 2;
    record.Logins[0].setText(u"one");
    record.Passwords[0].setText(u"Пароль");
    record.Passwords[1].setText(u"ab");
    record.RestorePassword.setText(u"plain");
    QVERIFY(OptionsFile::saveOptions(path(), record, kKey).ok());

    const QByteArray file = TestFiles::readAll(path());
    QCOMPARE(file.size(), OptionsRecord::Size);
    const QByteArray plain = Windows1251::encode(u"Пароль");
    QCOMPARE(quint8(file[366]), plain.size()); // the length byte stays plain
    for (int i = 0; i < plain.size(); ++i)
        QCOMPARE(quint8(file[367 + i]), quint8(quint8(plain[i]) ^ kKey));
    QCOMPARE(quint8(file[367 + 27]), quint8('a' ^ kKey));
    QCOMPARE(quint8(file[368 + 27]), quint8('b' ^ kKey));
    QCOMPARE(file.mid(1022, 6), QByteArray("\x05plain"));
    QCOMPARE(file.mid(0, 4), QByteArray("\x03one"));

    const auto loaded = OptionsFile::loadOptions(path(), kKey);
    QCOMPARE(loaded.record.Passwords[0].text(), u"Пароль"_s);
    QCOMPARE(loaded.record.Passwords[1].text(), u"ab"_s);
}

void TestOptionsRecord::testSaveIsReadableByOwnerOnly()
{
#ifndef Q_OS_UNIX
    QSKIP("permission bits are a Unix notion");
#endif
    TestFiles::writeAll(path(), threeCharacterFile());
    QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                      QFileDevice::ReadGroup | QFileDevice::ReadOther);
    QVERIFY(OptionsFile::saveOptions(path(), OptionsRecord::defaults(), kKey).ok());
    QCOMPARE(TestFiles::modeBits(path()), 0600);
}

void TestOptionsRecord::testSaveNeverScramblesTwice()
{
    OptionsRecord record = OptionsRecord::defaults();
    record.CharacterCount = 1;
    record.Passwords[0].setText(u"secret");
    QVERIFY(OptionsFile::saveOptions(path(), record, kKey).ok());
    const QByteArray first = TestFiles::readAll(path());
    QVERIFY(OptionsFile::saveOptions(path(), record, kKey).ok());
    QCOMPARE(TestFiles::readAll(path()), first);
    QCOMPARE(record.Passwords[0].text(), u"secret"_s);
}

void TestOptionsRecord::testScrambleLeavesEmptyAndUnusedPasswords()
{
    OptionsRecord record = OptionsRecord::defaults();
    record.CharacterCount = 2;
    record.Passwords[0].setText(u"");
    record.Passwords[1].setText(u"abc");
    record.Passwords[2].setText(u"unused");
    const QByteArray before = record.toBytes();
    record.scramblePasswords(kKey);
    const QByteArray after = record.toBytes();
    QCOMPARE(after.mid(366, 27), before.mid(366, 27));            // empty password
    QVERIFY(after.mid(366 + 27, 27) != before.mid(366 + 27, 27)); // used one changes
    QCOMPARE(after.mid(366 + 54), before.mid(366 + 54));          // unused slots and the rest
    record.scramblePasswords(kKey);
    QCOMPARE(record.toBytes(), before);
}

void TestOptionsRecord::testSetTextTruncatesAndKeepsTail()
{
    OptionsRecord record = OptionsRecord::defaults();
    record.Logins[0].setText(QString(70, u'л'));
    QCOMPARE(record.Logins[0].length, 60);
    QCOMPARE(record.Logins[0].text(), QString(60, u'л'));
    record.Logins[0].setText(u"ab");
    QCOMPARE(record.Logins[0].text(), u"ab"_s);
    QCOMPARE(quint8(record.Logins[0].bytes[2]), quint8(0xEB)); // "л" from before stays
    record.RestorePassword.setText(u"0123456789abcdefgh");
    QCOMPARE(record.RestorePassword.text(), u"0123456789abcde"_s);
}

void TestOptionsRecord::testDamagedFile_data()
{
    QTest::addColumn<QByteArray>("file");

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("one byte short") << threeCharacterFile().left(OptionsRecord::Size - 1);
    QByteArray sevenCharacters = threeCharacterFile();
    sevenCharacters[714] = 7;
    QTest::newRow("seven characters") << sevenCharacters;
    QByteArray countFF = threeCharacterFile();
    countFF[714] = char(0xFF);
    QTest::newRow("count 255") << countFF;
    QByteArray longPassword = threeCharacterFile();
    longPassword[366 + 27] = 27;
    QTest::newRow("password of 27") << longPassword;
    QByteArray unusedSlot = threeCharacterFile();
    unusedSlot[366 + 27 * 5] = char(200);
    QTest::newRow("password length 200 in the last slot") << unusedSlot;
}

void TestOptionsRecord::testDamagedFile()
{
    QFETCH(QByteArray, file);
    TestFiles::writeAll(path(), file);
    const auto loaded = OptionsFile::loadOptions(path(), kKey);
    QCOMPARE(loaded.status, OptionsFile::LoadResult::Status::Damaged);
    QCOMPARE(loaded.record.toBytes(), OptionsRecord::defaults().toBytes());
    QVERIFY(loaded.message.contains(u"options.vtl"_s));
}

void TestOptionsRecord::testLongerFileReadsRecord()
{
    TestFiles::writeAll(path(), threeCharacterFile() + "tail");
    const auto loaded = OptionsFile::loadOptions(path(), kKey);
    QCOMPARE(loaded.status, OptionsFile::LoadResult::Status::Loaded);
    QCOMPARE(loaded.record.Logins[0].text(), u"hero"_s);
}

void TestOptionsRecord::testMissingFile()
{
    const auto loaded = OptionsFile::loadOptions(path(), kKey);
    QCOMPARE(loaded.status, OptionsFile::LoadResult::Status::Missing);
    QVERIFY(loaded.message.isEmpty());
    QCOMPARE(loaded.record.toBytes(), OptionsRecord::defaults().toBytes());
}

void TestOptionsRecord::testUnreadableFile()
{
    QVERIFY(QDir(m_dir->path()).mkdir(u"options.vtl"_s));
    const auto loaded = OptionsFile::loadOptions(path(), kKey);
    QCOMPARE(loaded.status, OptionsFile::LoadResult::Status::Failed);
    QVERIFY(loaded.message.contains(u"options.vtl"_s));
}

void TestOptionsRecord::testWriteFailureLeavesOldFile()
{
    const QByteArray original = threeCharacterFile();
    TestFiles::writeAll(path(), original);
    Status saved = Status::success();
    {
        TestFiles::FileSizeLimit limit(100);
        if (!limit.active())
            QSKIP("no file size limit on this system");
        saved = OptionsFile::saveOptions(path(), OptionsRecord::defaults(), kKey);
    }
    QVERIFY(!saved.ok());
    QVERIFY(saved.error().contains(u"options.vtl"_s));
    QCOMPARE(TestFiles::readAll(path()), original);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{u"options.vtl"_s});
}

QTEST_GUILESS_MAIN(TestOptionsRecord)
#include "TestOptionsRecord.moc"
