// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

#include <functional>

// The memory of this process and all it started (Chromium's zygote, renderers, utilities), as
// the soak test and the benchmarks of many windows measure it.
namespace SettledMemory {

struct Reading {
    qint64 pssKiB = 0;      // of this process and its descendants
    qint64 ownKiB = 0;      // of this process: the widgets, views and the engine's browser side
    qint64 ownAnonKiB = 0;  // of which private memory (the heaps)
    qint64 ownShmemKiB = 0; // and memory shared with the renderers
    qint64 heapKiB = 0;     // what the allocator has handed out and not had back
    int renderers = 0;
    int processes = 0;     // descendants
    qint64 privateKiB = 0; // of this process and its descendants, theirs alone (no file pages)
};

// Now, once the allocator has given back what it keeps after a free (no leak).
Reading now();

// Once the engine has let go of what closed pages held: the sample of several after `settleMs`
// with the least memory of their own, since a renderer's heap swings by MiB while it collects;
// a leak raises the floor, garbage still to be collected does not. `collect` asks the renderers to
// collect before each sample.
Reading settled(const std::function<void()> &collect, int settleMs);

} // namespace SettledMemory
