// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What a headless run of QtWebEngine needs, set by the tests and benchmarks themselves
// before the application object exists, never asked of the person who runs them: the
// offscreen platform, no GPU, and no Chromium sandbox when running as root (it refuses to
// start a sandbox for root).
namespace WebEngineTestEnvironment {

void prepare();

} // namespace WebEngineTestEnvironment
