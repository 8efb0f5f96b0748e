// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "config/AutodocLists.h"
#include "config/FloodRow.h"
#include "config/FriendEntry.h"
#include "config/TOptions.h"

// Everything the configuration directory holds, in memory for the run: the settings record
// and the lists of the text files. The panels that show the lists read and change them here.
struct StoredState {
    TOptions Options = TOptions::defaults();
    FloodRows floodRows;
    QList<FriendEntry> Friends; // at most MaxFriends
    AutodocLists autodoc;
};
