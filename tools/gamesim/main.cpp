// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DemoChatter.h"
#include "DemoRun.h"
#include "GameSim.h"
#include "ScenarioFile.h"
#include "WaitForTermination.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "vatrel-gamesim: %s\n", qUtf8Printable(message));
    return 1;
}

} // namespace

// vatrel-gamesim --port N [--scenario FILE]: serves the local game world until SIGINT or SIGTERM.
// vatrel-gamesim --demo [--port N]: the demo world with a copy of Vatrel on it.
int main(int argc, char *argv[])
{
    gamesim::prepareForTermination();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"vatrel-gamesim"_s);

    QCommandLineParser parser;
    parser.setApplicationDescription(u"The local game world for Vatrel."_s);
    parser.addHelpOption();
    const QCommandLineOption portOption(u"port"_s, u"Port to listen on, 127.0.0.1 only."_s, u"N"_s,
                                        u"18080"_s);
    const QCommandLineOption scenarioOption(u"scenario"_s, u"JSON file that sets the world."_s,
                                            u"FILE"_s);
    const QCommandLineOption demoOption(
        u"demo"_s, u"Start the demo world and Vatrel on a demo configuration; log in as Ann."_s);
    parser.addOption(portOption);
    parser.addOption(scenarioOption);
    parser.addOption(demoOption);
    parser.process(app);

    bool ok = false;
    const uint port = parser.value(portOption).toUInt(&ok);
    if (!ok || port == 0 || port > 65535)
        return fail(
            u"--port takes a number from 1 to 65535, not \"%1\""_s.arg(parser.value(portOption)));

    if (parser.isSet(demoOption)) {
        if (parser.isSet(scenarioOption))
            return fail(u"--demo brings its own scenario; leave out --scenario"_s);
        return gamesim::runDemo(quint16(port));
    }

    gamesim::World world = gamesim::World::defaults();
    QString error;
    if (parser.isSet(scenarioOption) &&
        !gamesim::ScenarioFile::load(parser.value(scenarioOption), world, error)) {
        return fail(error);
    }

    gamesim::GameSim sim(world);
    if (!sim.start(quint16(port)))
        return fail(sim.error());
    gamesim::DemoChatter chatter(sim); // made after the world, so it stops before it
    if (world.demoChatter)
        chatter.start();
    std::printf("vatrel-gamesim: serving %s\n", qUtf8Printable(sim.cityUrl(world.cities.first())));
    std::fflush(stdout);

    gamesim::waitForTermination();
    chatter.stop();
    sim.stop();
    return 0;
}
