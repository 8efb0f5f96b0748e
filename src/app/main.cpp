// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/ErrorReportDialog.h"
#include "app/ProcessUser.h"
#include "app/TerminationSignals.h"
#include "app/Tmain.h"
#include "browser/webengine/WebEngineBrowserFactory.h"
#include "browser/webengine/WebEngineSetup.h"
#include "config/ConfigDir.h"

#include <QApplication>
#include <QMessageBox>
#include <QProcessEnvironment>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

// The browser cannot start: say why, on stderr and in a box, instead of letting Chromium end
// the process before any window shows. A request to end closes the box.
int refuseToStart(const QString &why, TerminationSignals &termination)
{
    std::fprintf(stderr, "%s\n", qPrintable(why));
    QMessageBox box(QMessageBox::Critical, Tmain::applicationTitle(), why);
    box.setObjectName(u"sandboxRefusal"_s);
    box.addButton(u"Закрыть"_s, QMessageBox::AcceptRole);
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &box,
                     &QMessageBox::reject);
    box.exec();
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    WebEngineSetup::beforeApplication();
    QApplication app(argc, argv);
    ErrorReportDialog errors;
    TerminationSignals termination;

    const QString refusal = WebEngineSetup::sandboxRefusal(
        ProcessUser::isRoot(), QProcessEnvironment::systemEnvironment(), app.arguments());
    if (!refusal.isEmpty())
        return refuseToStart(refusal, termination);

    // Built before the window and destroyed after it: the browsers live on its profile.
    WebEngineBrowserFactory browsers(WebEngineBrowserFactory::storageDirIn(ConfigDir()));
    Tmain window(ConfigDir(), browsers);
    // Asked to end by the system: close the window the normal way, so that it saves, then end
    // even when a message box is still open (its error is on stderr too).
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &window, [&window] {
        window.close();
        QCoreApplication::quit();
    });
    window.show();
    return app.exec();
}
