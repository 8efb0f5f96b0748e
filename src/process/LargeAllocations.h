// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>

// Where the process's large memory blocks come from. Every browser window holds images of its
// size (about 1.4 MiB each); by default the C library raises the size it maps on its own each
// time such a block is freed, and later ones come from the heap instead, which keeps what was
// freed in it: two hundred windows then held 250 to 350 MiB more than they used, and a different
// figure each run. Mapped on their own, blocks of the threshold or more go back to the system
// as they are freed.
namespace LargeAllocations {

// The size from which a block is mapped on its own.
inline constexpr std::size_t kThresholdBytes = 256 * 1024;

// Call first thing in main(), before any thread starts. Does nothing outside the GNU C library.
void returnToSystemWhenFreed();

} // namespace LargeAllocations
