// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "process/ConfigLock.h"
#include "settings/ConfigDir.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(ConfigDir::Source)

namespace {

const QString kProgram = u"/opt/vatrel"_s;
const QString kBeside = u"/opt/vatrel/config/"_s;
const QString kUser = u"/home/ann/.config/org.vatrel.Vatrel/"_s;

// Whether this process is kept out of a directory it may not write. Root is not: then the cases
// of read-only directories cannot be played on the real file system.
bool permissionsApply()
{
    QTemporaryDir dir;
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QFile probe(dir.filePath(u"probe"_s));
    const bool written = probe.open(QIODevice::WriteOnly);
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return !written;
}

} // namespace

// Which directory holds the files: the one asked for, beside the program, or the user's own.
class TestConfigDir : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void testChoice_data();
    void testChoice();
    void testInstalledCopy_data();
    void testInstalledCopy();
    void testOptionPathIsAbsolute();
    void testUserDirectory();
    void testPrepareCreatesMissingDirectory();
    void testPrepareRefusesUnusableDirectory();
    void testReadOnlyOnDisk();
    void testLockKeepsDirectoryToOneHolder();
    void testUnwrittenLockIsTakenOver_data();
    void testUnwrittenLockIsTakenOver();
    void testOldLockOfLivingCopyStays();
};

void TestConfigDir::testChoice_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QStringList>("writable");
    QTest::addColumn<ConfigDir::Source>("source");
    QTest::addColumn<QString>("path");

    using S = ConfigDir::Source;
    const QStringList all = {kProgram + u'/', kBeside};
    QTest::newRow("option wins over a usable config beside")
        << u"/srv/game"_s << QStringList{kBeside} << all << S::CommandLine << u"/srv/game/"_s;
    QTest::newRow("option with separator")
        << u"/srv/game/"_s << QStringList() << QStringList() << S::CommandLine << u"/srv/game/"_s;
    QTest::newRow("beside, exists and writable")
        << QString() << QStringList{kBeside} << QStringList{kBeside} << S::BesideProgram << kBeside;
    // An unpacked copy whose settings are written elsewhere would lose them on the next move.
    QTest::newRow("beside, exists, read-only, program directory writable")
        << QString() << QStringList{kBeside} << QStringList{kProgram + u'/'} << S::UserDirectory
        << kUser;
    QTest::newRow("beside, missing, program directory writable")
        << QString() << QStringList() << QStringList{kProgram + u'/'} << S::BesideProgram
        << kBeside;
    QTest::newRow("beside, missing, program directory read-only (installed)")
        << QString() << QStringList() << QStringList() << S::UserDirectory << kUser;
    // Asked about the directory only: a writable path that does not exist cannot be written.
    QTest::newRow("beside, missing, only config itself claimed writable")
        << QString() << QStringList() << QStringList{kBeside} << S::UserDirectory << kUser;
}

void TestConfigDir::testChoice()
{
    QFETCH(QString, option);
    QFETCH(QStringList, existing);
    QFETCH(QStringList, writable);
    QFETCH(ConfigDir::Source, source);
    QFETCH(QString, path);

    const QSet<QString> exists(existing.cbegin(), existing.cend());
    const QSet<QString> canWrite(writable.cbegin(), writable.cend());
    const ConfigDir::Probe probe = {[&](const QString &dir) { return exists.contains(dir); },
                                    [&](const QString &dir) { return canWrite.contains(dir); }};
    const ConfigDir dir = ConfigDir::choose(option, kProgram, kUser, probe);
    QCOMPARE(dir.source(), source);
    QCOMPARE(dir.path(), path);
    QVERIFY(!dir.reason().isEmpty());
}

void TestConfigDir::testInstalledCopy_data()
{
    QTest::addColumn<QString>("programDir");
    QTest::addColumn<bool>("installed");

    QTest::newRow("/usr/bin") << u"/usr/bin"_s << true;
    QTest::newRow("/usr/bin/") << u"/usr/bin/"_s << true;
    QTest::newRow("/usr/games") << u"/usr/games"_s << true;
    QTest::newRow("/usr/local/bin") << u"/usr/local/bin"_s << true;
    QTest::newRow("/usr/bin/../bin") << u"/usr/bin/../bin"_s << true;
    QTest::newRow("unpacked under /opt") << u"/opt/vatrel/bin"_s << false;
    QTest::newRow("a build tree") << u"/home/ann/vatrel/build/bin"_s << false;
    QTest::newRow("/usr/bin's neighbour") << u"/usr/binx"_s << false;
}

void TestConfigDir::testInstalledCopy()
{
    QFETCH(QString, programDir);
    QFETCH(bool, installed);
    // Everything writable, as for root: an installed copy still keeps the user's directory.
    const ConfigDir::Probe probe = {[](const QString &) { return true; },
                                    [](const QString &) { return true; }};
    const ConfigDir dir = ConfigDir::choose(QString(), programDir, kUser, probe);
    QCOMPARE(dir.source(),
             installed ? ConfigDir::Source::UserDirectory : ConfigDir::Source::BesideProgram);
}

void TestConfigDir::testOptionPathIsAbsolute()
{
    // Relative to where the program was started, settled once: the window never moves it.
    const ConfigDir dir = ConfigDir::choose(u"settings/../mine"_s);
    QCOMPARE(dir.path(), QDir::current().absoluteFilePath(u"mine"_s) + u'/');
}

void TestConfigDir::testUserDirectory()
{
    QVERIFY(ConfigDir::userDirectory().endsWith(u"/org.vatrel.Vatrel/"_s));
    QVERIFY(QDir::isAbsolutePath(ConfigDir::userDirectory()));
}

void TestConfigDir::testPrepareCreatesMissingDirectory()
{
    QTemporaryDir root;
    const ConfigDir dir = ConfigDir::choose(root.filePath(u"a b/настройки"_s));
    QVERIFY(dir.prepare().ok());
    QVERIFY(QFileInfo(dir.path()).isDir());
    // Nothing but the directory.
    QVERIFY(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

void TestConfigDir::testPrepareRefusesUnusableDirectory()
{
    // Under a file: no one can create it, root included.
    QTemporaryDir root;
    TestFiles::writeAll(root.filePath(u"file"_s), "x");
    const Status status = ConfigDir::choose(root.filePath(u"file/config"_s)).prepare();
    QVERIFY(!status.ok());
    QVERIFY2(status.error().contains(u"Не удалось создать папку настроек"_s) &&
                 status.error().contains(root.filePath(u"file/config/"_s)),
             qPrintable(status.error()));
}

void TestConfigDir::testReadOnlyOnDisk()
{
    if (!permissionsApply())
        QSKIP("permissions do not stop this process's writes (root): the table covers the rule");
    QTemporaryDir program;
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
    const auto readWrite = readOnly | QFileDevice::WriteOwner;

    // Installed: no config beside and a program directory that cannot take one.
    QFile::setPermissions(program.path(), readOnly);
    ConfigDir dir = ConfigDir::choose({}, program.path(), u"/u/"_s, ConfigDir::fileSystem());
    QCOMPARE(dir.source(), ConfigDir::Source::UserDirectory);

    // A config beside that is read-only.
    QFile::setPermissions(program.path(), readWrite);
    QVERIFY(QDir(program.path()).mkdir(u"config"_s));
    QFile::setPermissions(program.filePath(u"config"_s), readOnly);
    dir = ConfigDir::choose({}, program.path(), u"/u/"_s, ConfigDir::fileSystem());
    QCOMPARE(dir.source(), ConfigDir::Source::UserDirectory);

    // Named on the command line, it is an error instead.
    const Status status = ConfigDir::choose(program.filePath(u"config"_s)).prepare();
    QVERIFY(!status.ok());
    QVERIFY2(status.error().contains(u"нельзя записывать"_s), qPrintable(status.error()));
    QFile::setPermissions(program.filePath(u"config"_s), readWrite);
}

void TestConfigDir::testLockKeepsDirectoryToOneHolder()
{
    QTemporaryDir first;
    QTemporaryDir second;
    const QString dir = first.path() + u'/';
    const QString lockFile = dir + QString::fromLatin1(ConfigLock::FileName);
    {
        ConfigLock holder(dir);
        QVERIFY(holder.acquire().ok());
        QVERIFY(QFile::exists(lockFile));

        ConfigLock another(dir);
        const Status refused = another.acquire();
        QVERIFY(!refused.ok());
        QVERIFY2(refused.error().contains(u"Vatrel уже запущен с этими настройками: "_s +
                                          QDir::toNativeSeparators(dir)),
                 qPrintable(refused.error()));

        ConfigLock elsewhere(second.path() + u'/');
        QVERIFY(elsewhere.acquire().ok());
    }
    // Gone with its holder: the next start finds the directory as the player left it.
    QVERIFY(!QFile::exists(lockFile));
    ConfigLock next(dir);
    QVERIFY(next.acquire().ok());
}

void TestConfigDir::testUnwrittenLockIsTakenOver_data()
{
    QTest::addColumn<QByteArray>("content"); // of a lock left by a copy that died
    QTest::addColumn<int>("ageSeconds");
    QTest::addColumn<bool>("taken");
    QTest::newRow("empty, a minute old") << QByteArray() << 60 << true;
    QTest::newRow("cut after the process number") << QByteArray("4242\n") << 60 << true;
    // A copy starting this moment writes into it right after creating it.
    QTest::newRow("empty, just created") << QByteArray() << 0 << false;
}

// A copy killed between creating its lock and writing who it is must not keep every later
// start out.
void TestConfigDir::testUnwrittenLockIsTakenOver()
{
    QFETCH(QByteArray, content);
    QFETCH(int, ageSeconds);
    QFETCH(bool, taken);
    QTemporaryDir config;
    const QString dir = config.path() + u'/';
    QFile lock(dir + QString::fromLatin1(ConfigLock::FileName));
    QVERIFY(lock.open(QIODevice::WriteOnly));
    lock.write(content);
    QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds),
                             QFileDevice::FileModificationTime));
    lock.close();

    ConfigLock next(dir);
    QCOMPARE(next.acquire().ok(), taken);
}

// A living copy's lock stays its own, however old.
void TestConfigDir::testOldLockOfLivingCopyStays()
{
    QTemporaryDir config;
    const QString dir = config.path() + u'/';
    ConfigLock holder(dir);
    QVERIFY(holder.acquire().ok());
    QFile lock(dir + QString::fromLatin1(ConfigLock::FileName));
    QVERIFY(lock.open(QIODevice::ReadWrite));
    QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                             QFileDevice::FileModificationTime));
    lock.close();
    ConfigLock another(dir);
    QVERIFY(!another.acquire().ok());
}

QTEST_GUILESS_MAIN(TestConfigDir)
#include "TestConfigDir.moc"
