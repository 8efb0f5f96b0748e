// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QProcess>

// Ends a daemon a test started: SIGTERM first, so it can clean up, then SIGKILL after
// `milliseconds` if it is still there.
inline void stopProcess(QProcess &process, int milliseconds)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(milliseconds)) {
        process.kill();
        process.waitForFinished(milliseconds);
    }
}
