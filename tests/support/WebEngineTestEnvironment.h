#pragma once

// What a headless run of QtWebEngine needs, set by the tests and benchmarks themselves
// before the application object exists, never asked of the person who runs them: the
// offscreen platform, no GPU, and no Chromium sandbox when running as root (it refuses to
// start a sandbox for root).
namespace WebEngineTestEnvironment {

void prepare();

} // namespace WebEngineTestEnvironment
