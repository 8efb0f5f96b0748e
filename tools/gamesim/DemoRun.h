// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace gamesim {

// The demo of an installed Vatrel: the local world with the demo scenario on `port`, and a
// copy of Vatrel on a demo configuration in a temporary folder, logged in by one click on
// "Ann". Runs until Vatrel's window is closed or this process is asked to end; answers the
// exit code, after saying on stderr what went wrong.
int runDemo(quint16 port);

// Where the programs are found: beside this one (a build tree), then where the package puts
// the demo configuration tool.
QString demoProgramPath(const QString &name);

} // namespace gamesim
