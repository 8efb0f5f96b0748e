// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DemoRun.h"

#include "DemoChatter.h"
#include "GameSim.h"
#include "ScenarioFile.h"
#include "WaitForTermination.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace Qt::Literals::StringLiterals;

namespace gamesim {

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "vatrel-gamesim: %s\n", qUtf8Printable(message));
    return 1;
}

// A child that stops with its own terminal's Ctrl+C and with SIGTERM.
void prepareChild(QProcess &child)
{
    child.setChildProcessModifier([] { restoreTerminationForChild(); });
    child.setProcessChannelMode(QProcess::ForwardedChannels);
}

} // namespace

QString demoProgramPath(const QString &name)
{
    const QDir here(QCoreApplication::applicationDirPath());
    for (const QString &candidate :
         {here.filePath(name), here.filePath(QStringLiteral(VATREL_DEMO_TOOL_DIR) + u'/' + name)}) {
        if (QFileInfo(candidate).isExecutable())
            return QDir::cleanPath(candidate);
    }
    return {};
}

int runDemo(quint16 port)
{
    World world = World::defaults();
    QString error;
    if (!ScenarioFile::load(u":/demo/world.json"_s, world, error))
        return fail(error);
    const QString vatrel = demoProgramPath(u"vatrel"_s);
    const QString demoConfig = demoProgramPath(u"vatrel-demo-config"_s);
    if (vatrel.isEmpty() || demoConfig.isEmpty())
        return fail(u"vatrel and vatrel-demo-config were not found beside %1"_s.arg(
            QCoreApplication::applicationDirPath()));

    const QTemporaryDir folder(QDir::tempPath() + u"/vatrel-demo-XXXXXX"_s);
    if (!folder.isValid())
        return fail(u"no temporary folder for the demo: %1"_s.arg(folder.errorString()));
    const QString config = folder.filePath(u"config"_s);

    GameSim sim(world);
    if (!sim.start(port))
        return fail(sim.error());
    DemoChatter chatter(sim); // made after the world, so it stops before it
    if (world.demoChatter)
        chatter.start();

    QProcess writer;
    prepareChild(writer);
    writer.start(demoConfig, {config, QString::number(port)});
    if (!writer.waitForFinished(30000) || writer.exitStatus() != QProcess::NormalExit ||
        writer.exitCode() != 0)
        return fail(u"the demo configuration could not be written in %1"_s.arg(config));

    QProcess program;
    prepareChild(program);
    // Chromium will not run as root with its sandbox on; the demo plays against the local world
    // only, so as root it goes without, for this copy alone.
#ifdef Q_OS_UNIX
    if (geteuid() == 0) {
        std::fputs("vatrel-gamesim: running as root: Chromium's sandbox is off for the demo "
                   "(QTWEBENGINE_DISABLE_SANDBOX=1)\n",
                   stderr);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"QTWEBENGINE_DISABLE_SANDBOX"_s, u"1"_s);
        program.setProcessEnvironment(environment);
    }
#endif
    std::printf("vatrel-gamesim: the demo world serves %s; log in with \"Вход\" → \"Ann\"\n",
                qUtf8Printable(sim.cityUrl(world.cities.first())));
    std::fflush(stdout);
    program.start(vatrel, {u"--config"_s, config});
    if (!program.waitForStarted(30000))
        return fail(u"%1 did not start: %2"_s.arg(vatrel, program.errorString()));
    while (!program.waitForFinished(250)) {
        if (terminationArrived()) {
            program.terminate(); // the window closes and saves
            program.waitForFinished(30000);
            chatter.stop();
            sim.stop();
            return 0; // asked to end, however early Vatrel was in its start
        }
    }
    chatter.stop();
    sim.stop();
    return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : 1;
}

} // namespace gamesim
