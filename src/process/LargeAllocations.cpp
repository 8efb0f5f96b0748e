// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "process/LargeAllocations.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void LargeAllocations::returnToSystemWhenFreed()
{
#if defined(__GLIBC__)
    // A threshold set by hand also stops the library from moving it.
    mallopt(M_MMAP_THRESHOLD, int(kThresholdBytes));
#endif
}
