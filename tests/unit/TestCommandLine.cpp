// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "process/CommandLine.h"
#include "settings/ConfigDir.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(CommandLine::Request)

class TestCommandLine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void testParse_data();
    void testParse();
    void testHelpNamesOptionsAndDirectory();
};

void TestCommandLine::testParse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<CommandLine::Request>("request");
    QTest::addColumn<QString>("config");
    QTest::addColumn<QString>("error"); // a part of the error text

    using R = CommandLine::Request;
    QTest::newRow("nothing") << QStringList() << R::Run << QString() << QString();
    QTest::newRow("--version") << QStringList{u"--version"_s} << R::Version << QString()
                               << QString();
    QTest::newRow("-v") << QStringList{u"-v"_s} << R::Version << QString() << QString();
    QTest::newRow("--help") << QStringList{u"--help"_s} << R::Help << QString() << QString();
    QTest::newRow("-h") << QStringList{u"-h"_s} << R::Help << QString() << QString();
    QTest::newRow("help before version")
        << QStringList{u"-v"_s, u"--help"_s} << R::Help << QString() << QString();
    // The help tells which directory that command line would use.
    QTest::newRow("help with --config")
        << QStringList{u"--help"_s, u"--config"_s, u"/d"_s} << R::Help << u"/d"_s << QString();
    QTest::newRow("--config DIR") << QStringList{u"--config"_s, u"/home/ann/v"_s} << R::Run
                                  << u"/home/ann/v"_s << QString();
    QTest::newRow("--config=DIR") << QStringList{u"--config=мои настройки"_s} << R::Run
                                  << u"мои настройки"_s << QString();
    QTest::newRow("--config without a value")
        << QStringList{u"--config"_s} << R::Error << QString() << u"--config"_s;
    QTest::newRow("--config empty")
        << QStringList{u"--config="_s} << R::Error << QString() << u"--config"_s;
    QTest::newRow("unknown option")
        << QStringList{u"--bogus"_s} << R::Error << QString() << u"неизвестный параметр --bogus"_s;
    QTest::newRow("unknown option wins over help")
        << QStringList{u"--help"_s, u"--bogus"_s} << R::Error << QString() << u"--bogus"_s;
    QTest::newRow("a value to an option without one")
        << QStringList{u"--help=yes"_s} << R::Error << QString() << u"--help=yes"_s;
    QTest::newRow("a stray argument")
        << QStringList{u"file.txt"_s} << R::Error << QString() << u"file.txt"_s;
    // QApplication takes its own options off the command line after this.
    QTest::newRow("Qt's options") << QStringList{u"-platform"_s, u"offscreen"_s, u"-style"_s,
                                                 u"Fusion"_s,    u"-reverse"_s,  u"--config"_s,
                                                 u"/d"_s}
                                  << R::Run << u"/d"_s << QString();
    // Everything after --webEngineArgs is Chromium's, however it is spelt.
    QTest::newRow("Chromium's switches") << QStringList{u"--webEngineArgs"_s, u"--no-sandbox"_s,
                                                        u"--remote-debugging-port=9"_s, u"x"_s}
                                         << R::Run << QString() << QString();
    QTest::newRow("Chromium's switches after ours")
        << QStringList{u"--config"_s, u"/d"_s, u"--WEBENGINEARGS"_s, u"--help"_s} << R::Run
        << u"/d"_s << QString();
    QTest::newRow("unknown before Chromium's switches")
        << QStringList{u"--no-sandbox"_s, u"--webEngineArgs"_s} << R::Error << QString()
        << u"--no-sandbox"_s;
}

void TestCommandLine::testParse()
{
    QFETCH(QStringList, arguments);
    QFETCH(CommandLine::Request, request);
    QFETCH(QString, config);
    QFETCH(QString, error);

    const CommandLine command = CommandLine::parse(QStringList{u"/usr/bin/vatrel"_s} + arguments);
    QCOMPARE(command.request(), request);
    QCOMPARE(command.configOption(), config);
    if (error.isEmpty())
        QCOMPARE(command.error(), QString());
    else
        QVERIFY2(command.error().contains(error), qPrintable(command.error()));
}

void TestCommandLine::testHelpNamesOptionsAndDirectory()
{
    const ConfigDir dir = ConfigDir::choose(u"/srv/настройки"_s);
    const QString help = CommandLine::helpText(dir);
    for (const QString &part :
         {u"Vatrel " VATREL_VERSION ""_s, u"--config <папка>"_s, u"--help"_s, u"--version"_s,
          u"--webEngineArgs"_s, u"Папка настроек сейчас: /srv/настройки/"_s, dir.reason(),
          ConfigDir::userDirectory()})
        QVERIFY2(help.contains(part), qPrintable(part));
    QCOMPARE(CommandLine::versionText(), u"vatrel " VATREL_VERSION "\n"_s);
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "TestCommandLine.moc"
