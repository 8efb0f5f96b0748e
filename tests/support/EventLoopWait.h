// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

// Runs a real event loop until `condition` holds or `timeoutMs` has passed, checking it after
// every turn of the loop; returns the condition. QTest::qWaitFor sleeps between turns, which
// starves QtWebEngine's work on the main thread: loads stall there.
// With `checkEveryMs`, the condition is checked on a timer of that interval instead, and the
// thread sleeps between events as the program's own does: a test that times the main thread
// or its processor use needs that, since checking after every turn keeps a core busy and the
// scheduler then holds the thread back for hundreds of milliseconds at a time.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 20000, int checkEveryMs = 0);
