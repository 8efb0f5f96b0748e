// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/ErrorReportDialog.h"
#include "app/MainWindow.h"
#include "browser/webengine/ViewRendering.h"
#include "browser/webengine/WebEngineBrowserFactory.h"
#include "browser/webengine/WebEngineSetup.h"
#include "keyring/DesktopKeyring.h"
#include "process/CommandLine.h"
#include "process/ConfigLock.h"
#include "process/LargeAllocations.h"
#include "process/ProcessUser.h"
#include "process/TerminationSignals.h"
#include "settings/ConfigDir.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QProcessEnvironment>
#include <QTranslator>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

// The program cannot go on: say why on stderr and in a box. The box stays until it is closed or
// the process is asked to end; `whereSeen` keeps it off the offscreen platform of a headless run,
// where nobody could close it.
int refuse(const QString &why, const QString &boxName, bool whereSeen,
           TerminationSignals &termination)
{
    std::fprintf(stderr, "%s\n", qPrintable(why));
    const QString platform = QGuiApplication::platformName();
    if (whereSeen && (platform == "offscreen"_L1 || platform == "minimal"_L1))
        return 1;
    QMessageBox box(QMessageBox::Critical, MainWindow::applicationTitle(), why);
    box.setObjectName(boxName);
    box.setTextFormat(Qt::PlainText); // it quotes paths and the system's messages
    box.addButton(u"Закрыть"_s, QMessageBox::AcceptRole);
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &box,
                     &QMessageBox::reject);
    box.exec();
    return 1;
}

// --help, --version and a command line in error answer before any window or display.
int answerWithoutWindow(const CommandLine &command, int argc, char *argv[])
{
    switch (command.request()) {
    case CommandLine::Request::Version:
        std::fputs(CommandLine::versionText().toUtf8().constData(), stdout);
        return 0;
    case CommandLine::Request::Help: {
        QCoreApplication core(argc, argv); // the executable's directory
        std::fputs(
            CommandLine::helpText(ConfigDir::choose(command.configOption())).toUtf8().constData(),
            stdout);
        return 0;
    }
    default:
        std::fprintf(stderr, "vatrel: %s\nСправка: vatrel --help\n",
                     command.error().toUtf8().constData());
        return 2;
    }
}

} // namespace

int main(int argc, char *argv[])
{
    const CommandLine command = CommandLine::parse(CommandLine::argumentsOf(argc, argv));
    if (command.request() != CommandLine::Request::Run)
        return answerWithoutWindow(command, argc, argv);

    LargeAllocations::returnToSystemWhenFreed();
    WebEngineSetup::beforeApplication();
    QApplication app(argc, argv);
    // The desktop finds the program's entry and icon by this name (Wayland's app id).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.vatrel.Vatrel"));
    // Qt's own dialogs (a file dialog, a question's buttons) in Russian, like the program, where
    // Qt's translations are installed.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Russian), u"qtbase"_s, u"_"_s,
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts);
    ErrorReportDialog errors;
    TerminationSignals termination;

    const QString refusal = WebEngineSetup::sandboxRefusal(
        ProcessUser::isRoot(), QProcessEnvironment::systemEnvironment(), app.arguments());
    if (!refusal.isEmpty())
        // Instead of letting Chromium end the process before any window shows.
        return refuse(refusal, u"sandboxRefusal"_s, false, termination);

    const ConfigDir configDir = ConfigDir::choose(command.configOption());
    if (const Status prepared = configDir.prepare(); !prepared.ok())
        return refuse(prepared.error(), u"configRefusal"_s, true, termination);
    // Held until the process ends, after the window has saved.
    ConfigLock lock(configDir.path());
    if (const Status locked = lock.acquire(); !locked.ok())
        return refuse(locked.error(), u"configRefusal"_s, true, termination);

    ViewRendering::chooseForDisplay(); // before the first view
    // Built before the window and destroyed after it: the browsers live on its profile.
    WebEngineBrowserFactory browsers(WebEngineBrowserFactory::storageDirIn(configDir.path()));
    DesktopKeyring keyring;
    MainWindow window(configDir.path(), browsers, &keyring);
    // Asked to end by the system: close the window the normal way, so that it saves, then end
    // even when a message box is still open (its error is on stderr too).
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &window, [&window] {
        window.close();
        QCoreApplication::quit();
    });
    window.show();
    return app.exec();
}
