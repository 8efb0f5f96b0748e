#include "config/ConfigDir.h"

#include <QCoreApplication>

QString ConfigDir()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/config/");
}
