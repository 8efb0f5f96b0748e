#pragma once

#include <cstdlib>

// A property every input must keep: a breach stops the fuzzer with this input saved.
inline void check(bool condition)
{
    if (!condition)
        std::abort();
}
