// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Which players the autodoc offers to treat.
struct AutodocFilter {
    bool grey = false, dark = false, neutral = false, light = false;
    int minLevel = 0, maxLevel = 0;
};
