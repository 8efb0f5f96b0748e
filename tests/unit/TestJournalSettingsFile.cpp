// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chatjournal/JournalSettingsFile.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(JournalSettings)

namespace {

QString shown(const JournalSettings &settings)
{
    return u"enabled %1, %2 days, notices %3"_s.arg(settings.enabled)
        .arg(settings.retentionDays)
        .arg(settings.notices);
}

} // namespace

class TestJournalSettingsFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void testMissingFileReadsDefaults();
    void testRoundTrip_data();
    void testRoundTrip();
    void testRead_data();
    void testRead();
    void testUnreadable();
    void testWriteFailureKeepsOldFile();

private:
    QString path() const { return m_dir->filePath(JournalSettingsFile::fileName()); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestJournalSettingsFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestJournalSettingsFile::testMissingFileReadsDefaults()
{
    QCOMPARE(JournalSettingsFile::fileName(), u"journal.ini"_s);
    const Result<JournalSettings> read = JournalSettingsFile::read(path());
    QVERIFY(read.ok());
    QCOMPARE(shown(read.value()), shown(JournalSettings()));
    QCOMPARE(shown(JournalSettings()), u"enabled 1, 90 days, notices 1"_s);
    QVERIFY(!QFileInfo::exists(path())); // reading creates nothing
}

void TestJournalSettingsFile::testRoundTrip_data()
{
    QTest::addColumn<JournalSettings>("settings");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("defaults") << JournalSettings()
                              << QByteArray("enabled=1\nretention_days=90\nnotices=1\n");
    QTest::newRow("all off, kept for ever")
        << JournalSettings{false, 0, false}
        << QByteArray("enabled=0\nretention_days=0\nnotices=0\n");
    QTest::newRow("longest retention") << JournalSettings{true, 3650, false}
                                       << QByteArray("enabled=1\nretention_days=3650\nnotices=0\n");
}

void TestJournalSettingsFile::testRoundTrip()
{
    QFETCH(JournalSettings, settings);
    QFETCH(QByteArray, bytes);
    const Status written = JournalSettingsFile::write(path(), settings);
    QVERIFY2(written.ok(), qPrintable(written.error()));
    QCOMPARE(TestFiles::readAll(path()), bytes);
#ifdef Q_OS_UNIX
    QCOMPARE(TestFiles::modeBits(path()), 0600);
#endif
    const Result<JournalSettings> read = JournalSettingsFile::read(path());
    QVERIFY(read.ok());
    QCOMPARE(shown(read.value()), shown(settings));
}

void TestJournalSettingsFile::testRead_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<JournalSettings>("expected");

    QTest::newRow("empty file") << QByteArray() << JournalSettings();
    QTest::newRow("Windows line ends, blanks, no last line end")
        << QByteArray("enabled = 0\r\n retention_days=7 \r\nnotices=0")
        << JournalSettings{false, 7, false};
    QTest::newRow("unknown keys and other lines ignored")
        << QByteArray("[journal]\n# note\ncolour=red\nretention_days=30\n=1\n")
        << JournalSettings{true, 30, true};
    QTest::newRow("the last of a key wins")
        << QByteArray("retention_days=5\nretention_days=6\n") << JournalSettings{true, 6, true};
    QTest::newRow("bad values keep their defaults")
        << QByteArray("enabled=yes\nretention_days=abc\nnotices=2\n") << JournalSettings();
    QTest::newRow("empty values keep their defaults")
        << QByteArray("enabled=\nretention_days=\nnotices=\n") << JournalSettings();
    QTest::newRow("a number with more after it is bad")
        << QByteArray("retention_days=12 days\n") << JournalSettings();
    QTest::newRow("a fraction is bad") << QByteArray("retention_days=1.5\n") << JournalSettings();
    QTest::newRow("negative clamped to 0")
        << QByteArray("retention_days=-5\n") << JournalSettings{true, 0, true};
    QTest::newRow("above ten years clamped")
        << QByteArray("retention_days=3651\n") << JournalSettings{true, 3650, true};
    QTest::newRow("beyond 32 bits clamped")
        << QByteArray("retention_days=4294967386\n") << JournalSettings{true, 3650, true};
    QTest::newRow("beyond 64 bits clamped")
        << QByteArray("retention_days=99999999999999999999999\n")
        << JournalSettings{true, 3650, true};
    QTest::newRow("far negative clamped") << QByteArray("retention_days=-99999999999999999999999\n")
                                          << JournalSettings{true, 0, true};
    QTest::newRow("a plus sign") << QByteArray("retention_days=+14\n")
                                 << JournalSettings{true, 14, true};
    QTest::newRow("binary garbage")
        << QByteArray("\x00\xff\xfe=\x01\nnotices=0\n\x00", 17) << JournalSettings{true, 90, false};
}

void TestJournalSettingsFile::testRead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(JournalSettings, expected);
    TestFiles::writeAll(path(), bytes);
    const Result<JournalSettings> read = JournalSettingsFile::read(path());
    QVERIFY2(read.ok(), qPrintable(read.error()));
    QCOMPARE(shown(read.value()), shown(expected));
}

void TestJournalSettingsFile::testUnreadable()
{
    // A directory where the file should be: an error to show, not the defaults in silence.
    QVERIFY(QDir(m_dir->path()).mkdir(JournalSettingsFile::fileName()));
    const Result<JournalSettings> read = JournalSettingsFile::read(path());
    QVERIFY(!read.ok());
    QVERIFY2(read.error().contains(JournalSettingsFile::fileName()), qPrintable(read.error()));
}

void TestJournalSettingsFile::testWriteFailureKeepsOldFile()
{
    const QByteArray old("enabled=0\nretention_days=5\nnotices=0\n");
    TestFiles::writeAll(path(), old);
    Status written = Status::success();
    {
        TestFiles::FileSizeLimit limit(10); // the new file needs more
        if (!limit.active())
            QSKIP("no file size limit on this system");
        written = JournalSettingsFile::write(path(), JournalSettings());
    }
    QVERIFY(!written.ok());
    QVERIFY2(written.error().contains(JournalSettingsFile::fileName()),
             qPrintable(written.error()));
    QCOMPARE(TestFiles::readAll(path()), old);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden).size(), 1); // no leftovers

    // Where no file can be made at all.
    const Status nowhere =
        JournalSettingsFile::write(m_dir->filePath(u"missing/journal.ini"_s), JournalSettings());
    QVERIFY(!nowhere.ok());
    QVERIFY(!nowhere.error().isEmpty());
}

QTEST_APPLESS_MAIN(TestJournalSettingsFile)
#include "TestJournalSettingsFile.moc"
