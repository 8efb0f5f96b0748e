// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WaitForTermination.h"

#include <atomic>
#include <csignal>

namespace gamesim {

namespace {

std::atomic<bool> terminated{false};

extern "C" void onTermination(int)
{
    terminated = true;
    terminated.notify_all();
}

} // namespace

void prepareForTermination()
{
    std::signal(SIGINT, onTermination);
    std::signal(SIGTERM, onTermination);
}

void waitForTermination()
{
    terminated.wait(false);
}

bool terminationArrived()
{
    return terminated.exchange(false);
}

void restoreTerminationForChild() {}

} // namespace gamesim
