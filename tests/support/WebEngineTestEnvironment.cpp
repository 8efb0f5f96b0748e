// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/WebEngineTestEnvironment.h"

#include <QByteArray>
#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

void setDefault(const char *name, const char *value)
{
    if (!qEnvironmentVariableIsSet(name))
        qputenv(name, QByteArray(value));
}

} // namespace

void WebEngineTestEnvironment::prepare()
{
    setDefault("QT_QPA_PLATFORM", "offscreen");
    setDefault("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
#ifdef Q_OS_UNIX
    if (geteuid() == 0)
        setDefault("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
}
