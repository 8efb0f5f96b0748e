// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "extrawindows/LoadProgress.h"

#include <QtGlobal>

std::optional<int> LoadProgress::percent(int progress, int max)
{
    if (max == 0)
        return std::nullopt;
    if (progress == -1)
        return 100;
    // Wide enough that progress * 100 cannot overflow.
    return int(qint64(progress) * 100 / max);
}
