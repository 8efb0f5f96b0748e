// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QtGlobal>

// A process and everything it started, as /proc shows them (Linux): Chromium's zygotes,
// renderers and utility processes under the program.
namespace ProcessTree {

// The live descendants of `root`, not counting zombies, which hold no memory.
QList<qint64> descendants(qint64 root);
// `root` followed by its live descendants.
inline QList<qint64> withDescendants(qint64 root)
{
    return QList<qint64>{root} + descendants(root);
}
// How many of `pids` are Chromium renderers.
int renderers(const QList<qint64> &pids);
// Proportional set size of `pids`, in KiB, from /proc/<pid>/smaps_rollup.
qint64 pssKiB(const QList<qint64> &pids);
// The part of it that is theirs alone: anonymous and shared-memory pages (Pss_Anon, Pss_Shmem),
// without the pages of mapped files, whose share swings with whatever else maps the libraries.
qint64 privateKiB(const QList<qint64> &pids);
// User plus system time of `pids`, in clock ticks, from /proc/<pid>/stat.
qint64 cpuTicks(const QList<qint64> &pids);

} // namespace ProcessTree
