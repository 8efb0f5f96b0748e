// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

class QProcessEnvironment;

// What QtWebEngine needs of the process before the application object exists.
namespace WebEngineSetup {

// Call first thing in main(): QtWebEngine shares OpenGL contexts with the widgets, which must be
// requested before QApplication is created; Chromium's process model, which is fixed when
// the engine starts (see chromiumFlagsWithProcessModel); and where the spelling dictionaries
// are (see dictionariesDir), unless QTWEBENGINE_DICTIONARIES_PATH already says so.
void beforeApplication();

// The folder of the spell checker's dictionaries for a program in `executableDir`, the first
// that exists: "qtwebengine_dictionaries" beside it (the build tree, or a copy unpacked with
// them), then "../share/vatrel/qtwebengine_dictionaries" (the installed /usr/games/vatrel,
// which QtWebEngine would not look for); empty when neither does.
QString dictionariesDir(const QString &executableDir);

// The switch of the program's process model: every page of a site shares one renderer, so
// that two hundred extra windows on the game's pages do not each start their own.
inline constexpr QLatin1String kProcessModelSwitch{"--process-per-site"};

// The value QTWEBENGINE_CHROMIUM_FLAGS must take for Chromium to run in the program's process
// model, or a null string when it is to stay as it is: a process model the person chose
// (in the variable or after --webEngineArgs) wins. QtWebEngine reads the variable when it is
// set and ignores the arguments then, so switches given after --webEngineArgs move into it;
// a switch with a blank in it cannot (the variable is split at blanks), and the arguments
// are left alone then.
QString chromiumFlagsWithProcessModel(const QProcessEnvironment &environment,
                                      const QStringList &arguments);

// Why the browser cannot start in this process, for the person who started it, with what to
// do; empty when it can. Chromium ends a process that runs as root with its sandbox on, and
// the sandbox is off only when the person chose so: QTWEBENGINE_DISABLE_SANDBOX, or
// --no-sandbox among the switches that QtWebEngine hands to Chromium.
QString sandboxRefusal(bool runningAsRoot, const QProcessEnvironment &environment,
                       const QStringList &arguments);

} // namespace WebEngineSetup
