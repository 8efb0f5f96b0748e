// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

// Runs a real event loop until `condition` holds or `timeoutMs` has passed, checking it after
// every turn of the loop; returns the condition. QTest::qWaitFor sleeps between turns, which
// starves QtWebEngine's work on the main thread: loads stall there.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 20000);
