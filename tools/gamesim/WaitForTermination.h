// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace gamesim {

// Makes SIGINT and SIGTERM (or the platform's counterparts) end a later waitForTermination()
// instead of the process. Call before any thread starts, so that every thread inherits it.
void prepareForTermination();
// Blocks the calling thread until one of them arrives.
void waitForTermination();
// Whether one of them has arrived; takes it if so, without waiting.
bool terminationArrived();
// For a child process about to run another program: the signals act on it as usual.
void restoreTerminationForChild();

} // namespace gamesim
