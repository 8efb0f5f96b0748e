// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ProgramProcess.h"
#include "browser/webengine/WebEngineSetup.h"
#include "process/ProcessUser.h"
#include "support/WebEngineTestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kDisableSandbox = u"QTWEBENGINE_DISABLE_SANDBOX"_s;

QProcessEnvironment environmentOf(const QStringList &variables)
{
    QProcessEnvironment environment;
    for (const QString &variable : variables)
        environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    return environment;
}

} // namespace

// Root on a fresh machine: the run command's way (no sandbox, chosen in the environment) reaches
// the window; started as root without that choice, the program says why it cannot go on.
class TestRunAsRoot : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void testSandboxRefusal_data();
    void testSandboxRefusal();
    void testRunCommandWayReachesWindow();
    void testWithoutSandboxChoiceExplainsAndEnds();

private:
    QString configDir() const { return m_dir->path() + u"/config/"_s; }
    // Starts a copy of the program as root, headless, with the sandbox variable set or removed.
    void start(bool sandboxDisabled);
    // Sends SIGTERM and waits for the end; the exit code, or -1 when it did not end normally.
    int terminate();

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QProcess> m_vatrel;
};

void TestRunAsRoot::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestRunAsRoot::cleanup()
{
    if (m_vatrel && m_vatrel->state() != QProcess::NotRunning) {
        m_vatrel->kill();
        m_vatrel->waitForFinished(10000);
    }
    m_vatrel.reset();
}

void TestRunAsRoot::testSandboxRefusal_data()
{
    QTest::addColumn<bool>("root");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("refused");

    const QStringList plain = {u"vatrel"_s};
    const QStringList engineNoSandbox = {u"vatrel"_s, u"--webEngineArgs"_s, u"--no-sandbox"_s};
    QTest::newRow("user") << false << QStringList() << plain << false;
    QTest::newRow("user, flags") << false << QStringList{u"QTWEBENGINE_CHROMIUM_FLAGS=--x"_s}
                                 << plain << false;
    QTest::newRow("root") << true << QStringList() << plain << true;
    QTest::newRow("root, other flags")
        << true << QStringList{u"QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu"_s} << plain << true;
    QTest::newRow("root, variable")
        << true << QStringList{kDisableSandbox + u"=1"_s} << plain << false;
    // QtWebEngine asks only whether it is set.
    QTest::newRow("root, variable empty")
        << true << QStringList{kDisableSandbox + u"="_s} << plain << false;
    QTest::newRow("root, flag in the flags")
        << true << QStringList{u"QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu  --no-sandbox"_s} << plain
        << false;
    QTest::newRow("root, flag after --webEngineArgs")
        << true << QStringList() << engineNoSandbox << false;
    // QtWebEngine drops the arguments before --webEngineArgs, and all of them when the flags
    // variable is set.
    QTest::newRow("root, flag as a plain argument")
        << true << QStringList() << QStringList{u"vatrel"_s, u"--no-sandbox"_s} << true;
    QTest::newRow("root, flags variable overrides the arguments")
        << true << QStringList{u"QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu"_s} << engineNoSandbox
        << true;
}

void TestRunAsRoot::testSandboxRefusal()
{
    QFETCH(bool, root);
    QFETCH(QStringList, environment);
    QFETCH(QStringList, arguments);
    QFETCH(bool, refused);

    const QString why = WebEngineSetup::sandboxRefusal(root, environmentOf(environment), arguments);
    QCOMPARE(!why.isEmpty(), refused);
    if (refused) {
        // Why, in the player's language, and both ways out.
        QVERIFY(why.contains(u"root"_s));
        QVERIFY(why.contains(u"браузер"_s));
        QVERIFY(why.contains(u"обычного пользователя"_s));
        QVERIFY(why.contains(kDisableSandbox + u"=1"_s));
    }
}

void TestRunAsRoot::start(bool sandboxDisabled)
{
#ifndef Q_OS_LINUX
    QSKIP("reads /proc and sends signals");
#endif
    if (!ProcessUser::isRoot())
        QSKIP("needs to run as root");
    const QString program = m_dir->filePath(u"vatrel"_s);
    QVERIFY(QFile::copy(QStringLiteral(VATREL_EXECUTABLE), program));

    WebEngineTestEnvironment::prepare();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (sandboxDisabled)
        environment.insert(kDisableSandbox, u"1"_s);
    else
        environment.remove(kDisableSandbox);

    m_vatrel = std::make_unique<QProcess>();
    m_vatrel->setProcessEnvironment(environment);
    m_vatrel->setProcessChannelMode(QProcess::ForwardedOutputChannel); // stderr is read
    m_vatrel->setWorkingDirectory(QDir::tempPath());
    m_vatrel->start(program, {});
    QVERIFY(m_vatrel->waitForStarted());
}

int TestRunAsRoot::terminate()
{
    m_vatrel->terminate(); // SIGTERM
    if (!m_vatrel->waitForFinished(10000) || m_vatrel->exitStatus() != QProcess::NormalExit)
        return -1;
    return m_vatrel->exitCode();
}

void TestRunAsRoot::testRunCommandWayReachesWindow()
{
    start(true);
    if (QTest::currentTestFailed() || !m_vatrel)
        return;
    // Chromium is up: its zygote runs. Refusing root, it would have ended the process instead.
    QTRY_VERIFY_WITH_TIMEOUT(
        ProgramProcess::hasChildWith(m_vatrel->processId(), u"--type=zygote"_s) ||
            m_vatrel->state() == QProcess::NotRunning,
        20000);
    QCOMPARE(m_vatrel->state(), QProcess::Running);

    // It ends the normal way, through the window's closing, which saves.
    QCOMPARE(terminate(), 0);
    const QByteArray errors = m_vatrel->readAllStandardError();
    std::fputs(errors.constData(), stderr);
    QVERIFY(!errors.contains("Running as root"));
    QVERIFY(QFile::exists(configDir() + u"options.vtl"_s));
}

void TestRunAsRoot::testWithoutSandboxChoiceExplainsAndEnds()
{
    start(false);
    if (QTest::currentTestFailed() || !m_vatrel)
        return;
    const QByteArray expected = WebEngineSetup::sandboxRefusal(true, {}, {}).toUtf8();
    QByteArray errors;
    QTRY_VERIFY_WITH_TIMEOUT((errors += m_vatrel->readAllStandardError()).contains(expected) ||
                                 m_vatrel->state() == QProcess::NotRunning,
                             20000);
    errors += m_vatrel->readAllStandardError();
    std::fputs(errors.constData(), stderr);
    QVERIFY(errors.contains(expected));

    // The explanation stays up, and the browser never started.
    QCOMPARE(m_vatrel->state(), QProcess::Running);
    QVERIFY(!ProgramProcess::hasChildWith(m_vatrel->processId(), u"--type=zygote"_s));

    QTRY_VERIFY_WITH_TIMEOUT(ProgramProcess::catchesTerm(m_vatrel->processId()), 10000);
    QCOMPARE(terminate(), 1);
    // Nothing was read, so nothing was written: the player's files are as they were.
    QVERIFY(!QDir(configDir()).exists());
}

QTEST_GUILESS_MAIN(TestRunAsRoot)
#include "TestRunAsRoot.moc"
