// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>

// The progress bar of an extra window: the browser reports `progress` of `max` while it loads
// and -1 when done.
namespace LoadProgress {

// The percentage to show, truncated; none (leave the bar) for a maximum of 0.
std::optional<int> percent(int progress, int max);

} // namespace LoadProgress
