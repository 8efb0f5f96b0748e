#include "app/ErrorReportDialog.h"
#include "app/TerminationSignals.h"
#include "app/Tmain.h"
#include "browser/webengine/WebEngineBrowserFactory.h"
#include "browser/webengine/WebEngineSetup.h"
#include "config/ConfigDir.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    WebEngineSetup::beforeApplication();
    QApplication app(argc, argv);
    ErrorReportDialog errors;
    TerminationSignals termination;

    // Built before the window and destroyed after it: the browsers live on its profile.
    WebEngineBrowserFactory browsers(WebEngineBrowserFactory::storageDirIn(ConfigDir()));
    Tmain window(ConfigDir(), browsers);
    // Asked to end by the system: close the window the normal way, so that it saves, then end
    // even when a message box is still open.
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &window, [&window] {
        window.close();
        QCoreApplication::quit();
    });
    window.show();
    return app.exec();
}
