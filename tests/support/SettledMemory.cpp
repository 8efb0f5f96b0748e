// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/SettledMemory.h"

#include "support/EventLoopWait.h"
#include "support/ProcessTree.h"

#include <QFile>

#ifdef Q_OS_LINUX
#include <malloc.h>
#endif
#include <unistd.h>

namespace {

constexpr int kSamples = 6;
constexpr int kSampleMs = 500;

qint64 rollupField(const QByteArray &rollup, const QByteArray &name)
{
    for (const QByteArray &line : rollup.split('\n')) {
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

} // namespace

SettledMemory::Reading SettledMemory::now()
{
    Reading reading;
#ifdef Q_OS_LINUX
    malloc_trim(0);
    const struct mallinfo2 heap = mallinfo2();
    reading.heapKiB = qint64((heap.uordblks + heap.hblkhd) / 1024);
#endif
    const QList<qint64> tree = ProcessTree::descendants(getpid());
    reading.pssKiB = ProcessTree::pssKiB(QList<qint64>{getpid()} + tree);
    reading.privateKiB = ProcessTree::privateKiB(QList<qint64>{getpid()} + tree);
    reading.ownKiB = ProcessTree::pssKiB({getpid()});
    QFile file(QStringLiteral("/proc/self/smaps_rollup"));
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray rollup = file.readAll();
        reading.ownAnonKiB = rollupField(rollup, "Pss_Anon:");
        reading.ownShmemKiB = rollupField(rollup, "Pss_Shmem:");
    }
    reading.renderers = ProcessTree::renderers(tree);
    reading.processes = int(tree.size());
    return reading;
}

SettledMemory::Reading SettledMemory::settled(const std::function<void()> &collect, int settleMs)
{
    collect();
    waitUntil([] { return false; }, settleMs);
    Reading lowest = now();
    for (int i = 1; i < kSamples; ++i) {
        collect();
        waitUntil([] { return false; }, kSampleMs);
        const Reading sample = now();
        // By the memory of their own: the share of the libraries' pages swings with whatever
        // else runs.
        if (sample.privateKiB < lowest.privateKiB)
            lowest = sample;
    }
    return lowest;
}
