// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "support/ProcessTree.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <unistd.h>

// The CPU a process and everything it started use while it idles.
namespace BenchCpu {

// Runs the event loop for `ms` without looking at anything meanwhile: a polling wait would
// itself keep a core busy.
inline void idle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// User plus system time of this process and its live descendants (Chromium's), in clock ticks.
inline qint64 ticksOfTree()
{
    return ProcessTree::cpuTicks(ProcessTree::withDescendants(getpid()));
}

// The share of one core this process and its descendants used while idling for `seconds`, in
// per cent.
inline double percentWhileIdle(int seconds)
{
    const qint64 before = ticksOfTree();
    QElapsedTimer timer;
    timer.start();
    idle(seconds * 1000);
    const qint64 used = ticksOfTree() - before;
    return 100.0 * double(used) / double(sysconf(_SC_CLK_TCK)) / (double(timer.elapsed()) / 1000);
}

} // namespace BenchCpu
