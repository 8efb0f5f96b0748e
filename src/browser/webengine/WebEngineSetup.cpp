#include "browser/webengine/WebEngineSetup.h"

#include <QCoreApplication>

void WebEngineSetup::beforeApplication()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}
