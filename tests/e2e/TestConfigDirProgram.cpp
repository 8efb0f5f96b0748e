// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ProgramProcess.h"
#include "login/CharacterRoster.h"
#include "settings/OptionsFile.h"
#include "support/TestFiles.h"
#include "support/WebEngineTestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr quint8 kDefaultKey = 77;
const QString kLock = u"vatrel.lock"_s;

QStringList entriesOf(const QString &dir)
{
    QStringList entries =
        QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    entries.sort();
    return entries;
}

} // namespace

// The real program's command line, the directory it keeps its files in, and one copy per
// directory. Each copy runs from a temporary directory of its own, with a home of its own.
class TestConfigDirProgram : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void testAnswersWithoutDisplay_data();
    void testAnswersWithoutDisplay();
    void testHelpNamesUserDirectoryWhenBesideIsReadOnly();
    void testConfigOptionHoldsTheFiles();
    void testUnusableConfigOptionEnds();
    void testSecondCopyOnSameDirectoryRefuses();
    void testCopyOnAnotherDirectoryRuns();
    void testLockOfCrashedCopyIsTakenOver();

private:
    QString program() const { return m_dir->filePath(u"vatrel"_s); }
    QString besideDir() const { return m_dir->path() + u"/config/"_s; }
    QString homeDir() const { return m_home->path(); }
    QProcessEnvironment environment() const;
    // Starts a copy headless and waits until it holds its directory `configDir` and handles
    // SIGTERM; null after a failure.
    QProcess *start(const QStringList &arguments, const QString &configDir);
    // Sends SIGTERM to a started copy and checks that it ends with 0.
    void terminate(QProcess *vatrel);
    // Runs a copy to its end; its exit code, -1 when it did not end by itself.
    int runToEnd(const QStringList &arguments, const QProcessEnvironment &environment,
                 QByteArray *out, QByteArray *err);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QTemporaryDir> m_home;
    std::vector<std::unique_ptr<QProcess>> m_copies;
};

void TestConfigDirProgram::initTestCase()
{
#ifndef Q_OS_LINUX
    QSKIP("reads /proc and sends signals");
#endif
}

void TestConfigDirProgram::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid() && m_home->isValid());
    QVERIFY(QFile::copy(QStringLiteral(VATREL_EXECUTABLE), program()));
}

void TestConfigDirProgram::cleanup()
{
    for (const auto &copy : m_copies) {
        if (copy->state() != QProcess::NotRunning) {
            copy->kill();
            copy->waitForFinished(10000);
        }
    }
    m_copies.clear();
    QFile::setPermissions(m_dir->path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QProcessEnvironment TestConfigDirProgram::environment() const
{
    // The program runs QtWebEngine headless: what it needs is set here and inherited.
    WebEngineTestEnvironment::prepare();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"HOME"_s, homeDir());
    environment.insert(u"XDG_CONFIG_HOME"_s, homeDir() + u"/.config"_s);
    return environment;
}

QProcess *TestConfigDirProgram::start(const QStringList &arguments, const QString &configDir)
{
    auto vatrel = std::make_unique<QProcess>();
    vatrel->setProcessEnvironment(environment());
    vatrel->setProcessChannelMode(QProcess::ForwardedOutputChannel); // stderr is read
    vatrel->setWorkingDirectory(QDir::tempPath());
    vatrel->start(program(), arguments);
    if (!vatrel->waitForStarted())
        return nullptr;
    QProcess *started = vatrel.get();
    m_copies.push_back(std::move(vatrel));
    const qint64 pid = started->processId();
    const bool ready = QTest::qWaitFor(
        [&] {
            return started->state() == QProcess::NotRunning ||
                   // the lock written, not only created: the program holds the directory
                   (QFileInfo(configDir + kLock).size() > 0 && ProgramProcess::catchesTerm(pid));
        },
        20000);
    if (!ready || started->state() == QProcess::NotRunning) {
        std::fputs(started->readAllStandardError().constData(), stderr);
        return nullptr;
    }
    return started;
}

void TestConfigDirProgram::terminate(QProcess *vatrel)
{
    vatrel->terminate(); // SIGTERM
    QVERIFY(vatrel->waitForFinished(10000));
    std::fputs(vatrel->readAllStandardError().constData(), stderr);
    QCOMPARE(vatrel->exitStatus(), QProcess::NormalExit);
    QCOMPARE(vatrel->exitCode(), 0);
}

int TestConfigDirProgram::runToEnd(const QStringList &arguments,
                                   const QProcessEnvironment &environment, QByteArray *out,
                                   QByteArray *err)
{
    QProcess vatrel;
    vatrel.setProcessEnvironment(environment);
    vatrel.setWorkingDirectory(QDir::tempPath());
    vatrel.start(program(), arguments);
    if (!vatrel.waitForFinished(20000)) {
        vatrel.kill();
        vatrel.waitForFinished(10000);
        return -1;
    }
    *out = vatrel.readAllStandardOutput();
    *err = vatrel.readAllStandardError();
    return vatrel.exitStatus() == QProcess::NormalExit ? vatrel.exitCode() : -1;
}

void TestConfigDirProgram::testAnswersWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    const QString version = u"vatrel " VATREL_VERSION "\n"_s;
    QTest::newRow("--version") << QStringList{u"--version"_s} << 0 << version << QString();
    QTest::newRow("-v") << QStringList{u"-v"_s} << 0 << version << QString();
    QTest::newRow("--help") << QStringList{u"--help"_s} << 0 << u"--config <папка>"_s << QString();
    QTest::newRow("-h") << QStringList{u"-h"_s} << 0 << u"--config <папка>"_s << QString();
    QTest::newRow("unknown option")
        << QStringList{u"--bogus"_s} << 2 << QString() << u"неизвестный параметр --bogus"_s;
    QTest::newRow("--config without a value")
        << QStringList{u"--config"_s} << 2 << QString() << u"--config"_s;
}

// Root, no display, no platform chosen: still an answer, and not one file made.
void TestConfigDirProgram::testAnswersWithoutDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);

    QProcessEnvironment bare = environment();
    for (const QString &variable : {u"QT_QPA_PLATFORM"_s, u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s,
                                    u"QTWEBENGINE_DISABLE_SANDBOX"_s})
        bare.remove(variable);
    QByteArray output;
    QByteArray errors;
    QCOMPARE(runToEnd(arguments, bare, &output, &errors), exitCode);
    QVERIFY2(out.isEmpty() ? output.isEmpty() : QString::fromUtf8(output).contains(out),
             output.constData());
    QVERIFY2(err.isEmpty() ? errors.isEmpty() : QString::fromUtf8(errors).contains(err),
             errors.constData());
    if (arguments.constFirst().startsWith(u"-h"_s) || arguments.constFirst() == u"--help"_s) {
        // The directory this copy would use, and why.
        QVERIFY2(QString::fromUtf8(output).contains(u"Папка настроек сейчас: "_s + besideDir()),
                 output.constData());
    }
    QCOMPARE(entriesOf(m_dir->path()), QStringList{u"vatrel"_s});
    QCOMPARE(entriesOf(homeDir()), QStringList());
}

void TestConfigDirProgram::testHelpNamesUserDirectoryWhenBesideIsReadOnly()
{
    // An installed copy: the program's directory is not the user's to write.
    QFile::setPermissions(m_dir->path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (QFile(m_dir->filePath(u"probe"_s)).open(QIODevice::WriteOnly)) {
        QFile::remove(m_dir->filePath(u"probe"_s));
        QSKIP("permissions do not stop this process's writes (root): TestConfigDir has the rule");
    }
    QByteArray output;
    QByteArray errors;
    QCOMPARE(runToEnd({u"--help"_s}, environment(), &output, &errors), 0);
    QVERIFY2(QString::fromUtf8(output).contains(u"Папка настроек сейчас: "_s + homeDir() +
                                                u"/.config/org.vatrel.Vatrel/"_s),
             output.constData());
}

void TestConfigDirProgram::testConfigOptionHoldsTheFiles()
{
    QTemporaryDir elsewhere;
    const QString dir = elsewhere.path() + u"/мои настройки/vatrel/"_s;
    QProcess *vatrel = start({u"--config"_s, dir}, dir);
    QVERIFY(vatrel);
    terminate(vatrel);
    QCOMPARE(entriesOf(dir), (QStringList{u"browser"_s, u"chat.sqlite"_s, u"fraz.vtl"_s,
                                          u"friends.vtl"_s, u"inv2.txt"_s, u"options.vtl"_s}));
    QCOMPARE(TestFiles::readAll(dir + u"options.vtl"_s), OptionsRecord::defaults().toBytes());
    // Nothing beside the program, nothing in the user's directory.
    QCOMPARE(entriesOf(m_dir->path()), QStringList{u"vatrel"_s});
    QVERIFY(!QFile::exists(homeDir() + u"/.config/org.vatrel.Vatrel"_s));
}

void TestConfigDirProgram::testUnusableConfigOptionEnds()
{
    TestFiles::writeAll(m_dir->filePath(u"file"_s), "x");
    const QString dir = m_dir->filePath(u"file/config"_s);
    QByteArray output;
    QByteArray errors;
    QCOMPARE(runToEnd({u"--config"_s, dir}, environment(), &output, &errors), 1);
    QVERIFY2(QString::fromUtf8(errors).contains(u"Не удалось создать папку настроек: "_s + dir),
             errors.constData());
    QVERIFY(!QFile::exists(besideDir()));
}

void TestConfigDirProgram::testSecondCopyOnSameDirectoryRefuses()
{
    QVERIFY(QDir().mkpath(besideDir()));
    OptionsRecord options = OptionsRecord::defaults();
    QVERIFY(CharacterRoster::add(options, u"hero"_s, u"pw"_s, u"capital"_s));
    QVERIFY(OptionsFile::saveOptions(besideDir() + u"options.vtl"_s, options, kDefaultKey).ok());
    // Readable by all: a save would make it the owner's only.
    QFile::setPermissions(besideDir() + u"options.vtl"_s,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                              QFileDevice::ReadGroup | QFileDevice::ReadOther);
    const QByteArray before = TestFiles::readAll(besideDir() + u"options.vtl"_s);

    QProcess *first = start({}, besideDir());
    QVERIFY(first);
    // What the first copy makes while it runs; a save would add the others.
    const QStringList running = {u"browser"_s, u"options.vtl"_s, kLock};

    // The same directory, reached beside the program and by name.
    for (const QStringList &arguments : {QStringList(), QStringList{u"--config"_s, besideDir()}}) {
        QByteArray output;
        QByteArray errors;
        QCOMPARE(runToEnd(arguments, environment(), &output, &errors), 1);
        QVERIFY2(QString::fromUtf8(errors).contains(u"Vatrel уже запущен с этими настройками: "_s +
                                                    besideDir()),
                 errors.constData());
        QCOMPARE(TestFiles::readAll(besideDir() + u"options.vtl"_s), before);
        QCOMPARE(TestFiles::modeBits(besideDir() + u"options.vtl"_s), 0644);
        for (const QString &entry : entriesOf(besideDir()))
            QVERIFY2(running.contains(entry) || entry.startsWith(u"chat.sqlite"_s), // the journal
                     qPrintable(entry));
    }

    // The first copy still holds it, and saves at its end.
    QCOMPARE(first->state(), QProcess::Running);
    terminate(first);
    QCOMPARE(TestFiles::readAll(besideDir() + u"options.vtl"_s), before);
    QCOMPARE(TestFiles::modeBits(besideDir() + u"options.vtl"_s), 0600);
    QVERIFY(QFile::exists(besideDir() + u"fraz.vtl"_s));
    QVERIFY(!QFile::exists(besideDir() + kLock));
}

void TestConfigDirProgram::testCopyOnAnotherDirectoryRuns()
{
    QTemporaryDir elsewhere;
    const QString other = elsewhere.path() + u'/';
    QProcess *first = start({}, besideDir());
    QVERIFY(first);
    QProcess *second = start({u"--config"_s, other}, other);
    QVERIFY(second);
    QCOMPARE(first->state(), QProcess::Running);
    terminate(second);
    terminate(first);
    QVERIFY(QFile::exists(besideDir() + u"options.vtl"_s));
    QVERIFY(QFile::exists(other + u"options.vtl"_s));
}

void TestConfigDirProgram::testLockOfCrashedCopyIsTakenOver()
{
    QProcess *crashed = start({}, besideDir());
    QVERIFY(crashed);
    crashed->kill(); // SIGKILL: no chance to let go of the directory
    QVERIFY(crashed->waitForFinished(10000));
    QVERIFY(QFile::exists(besideDir() + kLock));

    QProcess *next = start({}, besideDir());
    QVERIFY(next);
    terminate(next);
    QVERIFY(QFile::exists(besideDir() + u"options.vtl"_s));
    QVERIFY(!QFile::exists(besideDir() + kLock));
}

QTEST_GUILESS_MAIN(TestConfigDirProgram)
#include "TestConfigDirProgram.moc"
