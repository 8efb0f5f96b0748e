// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

class QProcessEnvironment;

// What QtWebEngine needs of the process before the application object exists.
namespace WebEngineSetup {

// Call first thing in main(): QtWebEngine shares OpenGL contexts with the widgets, which must be
// requested before QApplication is created.
void beforeApplication();

// Why the browser cannot start in this process, for the person who started it, with what to
// do; empty when it can. Chromium ends a process that runs as root with its sandbox on, and
// the sandbox is off only when the person chose so: QTWEBENGINE_DISABLE_SANDBOX, or
// --no-sandbox among the switches that QtWebEngine hands to Chromium.
QString sandboxRefusal(bool runningAsRoot, const QProcessEnvironment &environment,
                       const QStringList &arguments);

} // namespace WebEngineSetup
