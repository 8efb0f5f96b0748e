// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "autodoc/AutodocLists.h"
#include "flooders/FloodRow.h"
#include "friends/FriendEntry.h"
#include "settings/OptionsRecord.h"

// Everything the configuration directory holds, in memory for the run: the settings record
// and the lists of the text files. The panels that show the lists read and change them here.
struct StoredState {
    OptionsRecord options = OptionsRecord::defaults();
    FloodRows floodRows;
    QList<FriendEntry> friends; // at most MaxFriends
    AutodocLists autodoc;
};
