// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "browser/ZoomSteps.h"

#include <algorithm>
#include <cmath>
#include <iterator>

using namespace Qt::Literals::StringLiterals;

static_assert(std::is_sorted(ZoomSteps::Percents.begin(), ZoomSteps::Percents.end()));
static_assert(ZoomSteps::Percents.front() == ZoomSteps::SmallestPercent);
static_assert(ZoomSteps::Percents.back() == ZoomSteps::LargestPercent);

int ZoomSteps::clamped(double percent)
{
    if (std::isnan(percent))
        return DefaultPercent;
    // Clamped before rounding, so that no value is too large for the conversion.
    return int(std::lround(std::clamp(percent, double(SmallestPercent), double(LargestPercent))));
}

int ZoomSteps::up(int percent)
{
    const auto above = std::upper_bound(Percents.begin(), Percents.end(), percent);
    return above == Percents.end() ? LargestPercent : *above;
}

int ZoomSteps::down(int percent)
{
    const auto atOrAbove = std::lower_bound(Percents.begin(), Percents.end(), percent);
    return atOrAbove == Percents.begin() ? SmallestPercent : *std::prev(atOrAbove);
}

QString ZoomSteps::statusText(int percent)
{
    if (percent == DefaultPercent)
        return {};
    return u"Масштаб %1\u00A0%"_s.arg(percent);
}
