// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WaitForTermination.h"

#include <csignal>
#include <pthread.h>

namespace gamesim {

namespace {

sigset_t terminationSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

} // namespace

void prepareForTermination()
{
    // Blocked everywhere, the signals stay pending until sigwait() takes them.
    const sigset_t set = terminationSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void waitForTermination()
{
    const sigset_t set = terminationSignals();
    int signal = 0;
    sigwait(&set, &signal);
}

bool terminationArrived()
{
    const sigset_t set = terminationSignals();
    const timespec now{0, 0};
    return sigtimedwait(&set, nullptr, &now) > 0;
}

void restoreTerminationForChild()
{
    // The mask is inherited across exec: left blocked, the child could not be stopped.
    const sigset_t set = terminationSignals();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

} // namespace gamesim
