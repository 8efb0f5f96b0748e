// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ProgramProcess.h"
#include "settings/OptionsFile.h"
#include "support/TestFiles.h"
#include "support/WebEngineTestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr quint8 kDefaultKey = 77;

} // namespace

// The real program in a copy of its own, with the configuration directory beside it.
class TestShutdown : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void testTermSavesFilesUnchanged();
    void testFirstStartCreatesFiles();
    void testTermReportsFailedSaveOnStderr();

private:
    QString configDir() const { return m_dir->path() + u"/config/"_s; }
    // Starts the copy, waits until it handles SIGTERM, sends it and waits for the exit; keeps
    // what it wrote to stderr.
    void runAndTerminate();

    QByteArray m_stderr;

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestShutdown::initTestCase()
{
#ifndef Q_OS_LINUX
    QSKIP("reads /proc and sends signals");
#endif
}

void TestShutdown::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QFile::copy(QStringLiteral(VATREL_EXECUTABLE), m_dir->filePath(u"vatrel"_s)));
}

void TestShutdown::runAndTerminate()
{
    QProcess vatrel;
    // The program runs QtWebEngine headless: what it needs is set here and inherited.
    WebEngineTestEnvironment::prepare();
    vatrel.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    vatrel.setProcessChannelMode(QProcess::ForwardedOutputChannel); // stderr is read
    vatrel.setWorkingDirectory(QDir::tempPath()); // the configuration is found beside the program
    vatrel.start(m_dir->filePath(u"vatrel"_s), {});
    QVERIFY(vatrel.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(ProgramProcess::catchesTerm(vatrel.processId()), 10000);
    vatrel.terminate(); // SIGTERM
    QVERIFY(vatrel.waitForFinished(10000));
    m_stderr = vatrel.readAllStandardError();
    std::fputs(m_stderr.constData(), stderr);
    QCOMPARE(vatrel.exitStatus(), QProcess::NormalExit);
    QCOMPARE(vatrel.exitCode(), 0);
}

void TestShutdown::testTermSavesFilesUnchanged()
{
    QDir().mkpath(configDir());
    OptionsRecord options = OptionsRecord::defaults();
    options.CharacterCount = 2;
    options.Logins[0].setText(u"hero");
    options.Logins[1].setText(u"Рыцарь");
    options.Passwords[0].setText(u"secret");
    options.Passwords[1].setText(u"p&ss word");
    options.Cities[0].setText(u"capital");
    options.GenLeft = -20;
    options.RestorePassword.setText(u"tray");
    options.Reserved2[100] = 0x5A;
    QVERIFY(OptionsFile::saveOptions(configDir() + u"options.vtl"_s, options, kDefaultKey).ok());
    QFile::setPermissions(configDir() + u"options.vtl"_s,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                              QFileDevice::ReadGroup | QFileDevice::ReadOther);

    const QHash<QString, QByteArray> files = {
        {u"options.vtl"_s, TestFiles::readAll(configDir() + u"options.vtl"_s)},
        {u"inv.txt"_s, "\xCF\xEE\xEB\xE5\xF7\xE8\xF2\xFC?\r\nAnn\r\n"},
        {u"inv2.txt"_s, "Troll\r\nOgre\r\n"},
        {u"fraz.vtl"_s,
         "\xCF\xF0\xEE\xE4\xE0\xFE +5\r\n\r\nx\r\n\r\n\r\n10\r\n230\r\n5000\r\n15\r\n20\r\n"},
        {u"friends.vtl"_s, "Ann\r\nhealer\r\nBob\r\n\r\n"},
    };
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        if (it.key() != u"options.vtl"_s)
            TestFiles::writeAll(configDir() + it.key(), it.value());
    }

    runAndTerminate();

    for (auto it = files.cbegin(); it != files.cend(); ++it)
        QCOMPARE(TestFiles::readAll(configDir() + it.key()), it.value());
    QCOMPARE(TestFiles::modeBits(configDir() + u"options.vtl"_s), 0600);
    // And the chat journal, a database of its own.
    QCOMPARE(QDir(configDir()).entryList(QDir::Files).size(), files.size() + 1);
}

void TestShutdown::testFirstStartCreatesFiles()
{
    runAndTerminate();
    QStringList written = QDir(configDir()).entryList(QDir::Files);
    written.sort();
    QCOMPARE(written, (QStringList{u"chat.sqlite"_s, u"fraz.vtl"_s, u"friends.vtl"_s, u"inv2.txt"_s,
                                   u"options.vtl"_s}));
    QCOMPARE(TestFiles::readAll(configDir() + u"options.vtl"_s),
             OptionsRecord::defaults().toBytes());
    QCOMPARE(TestFiles::modeBits(configDir() + u"options.vtl"_s), 0600);
}

// Asked to end by the system, the program quits before an error box could show: the failed
// save must still leave its trace.
void TestShutdown::testTermReportsFailedSaveOnStderr()
{
    // A file that reads well but cannot be replaced, even by root: the new file would be made
    // beside the link's target, in /proc.
    QVERIFY(QDir().mkpath(configDir()));
    QVERIFY(QFile::link(u"/proc/version"_s, configDir() + u"inv2.txt"_s));

    runAndTerminate();
    const QString errors = QString::fromUtf8(m_stderr);
    QVERIFY2(errors.contains(u"Ошибка записи файла"_s) &&
                 errors.contains(QDir::toNativeSeparators(configDir() + u"inv2.txt"_s)),
             qPrintable(errors));
    // The write before it was done, the ones after it were not.
    QVERIFY(QFile::exists(configDir() + u"options.vtl"_s));
    QVERIFY(!QFile::exists(configDir() + u"fraz.vtl"_s));
}

QTEST_GUILESS_MAIN(TestShutdown)
#include "TestShutdown.moc"
