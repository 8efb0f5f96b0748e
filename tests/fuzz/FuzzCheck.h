// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdlib>

// A property every input must keep: a breach stops the fuzzer with this input saved.
inline void check(bool condition)
{
    if (!condition)
        std::abort();
}
