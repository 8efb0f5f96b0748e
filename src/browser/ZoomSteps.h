// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <array>

// A page's zoom in whole percent, moved in the steps Chromium's own zoom takes, so that
// Ctrl+plus and Ctrl+minus feel as they do in a browser.
namespace ZoomSteps {

inline constexpr int DefaultPercent = 100;
inline constexpr int SmallestPercent = 25;
inline constexpr int LargestPercent = 500;

// Smallest first; 33 and 67 stand for Chromium's thirds.
inline constexpr std::array<int, 17> Percents = {25,  33,  50,  67,  75,  80,  90,  100, 110,
                                                 125, 150, 175, 200, 250, 300, 400, 500};

// Any number as a whole percent in SmallestPercent..LargestPercent: rounded to the nearest,
// infinities and values past an end to that end, NaN to DefaultPercent.
int clamped(double percent);

// The nearest step above (below) `percent`; a value between two steps goes to the one in that
// direction. At the last (first) step it stays; from beyond an end it gives that end, so the
// answer is always a step.
int up(int percent);
int down(int percent);

// "Масштаб 125 %" for the status line, with a no-break space before "%" as Russian typesetting
// has it; empty at DefaultPercent, which needs no mention.
QString statusText(int percent);

} // namespace ZoomSteps
