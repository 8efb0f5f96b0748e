// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QtGlobal>

// What a test sees of a running copy of the program from outside, through /proc (Linux).
namespace ProgramProcess {

// Whether the process has a handler for SIGTERM: then start-up has reached the event loop's
// set-up, and the signal no longer kills it outright.
bool catchesTerm(qint64 pid);

// Whether a child of the process runs with `argument` on its command line: Chromium's helper
// processes carry their role, "--type=zygote" and the like.
bool hasChildWith(qint64 pid, const QString &argument);

} // namespace ProgramProcess
