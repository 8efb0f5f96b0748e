// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The player's choices about the chat journal and the notices of private lines.
struct JournalSettings {
    bool enabled = true;    // off: nothing is captured or written
    int retentionDays = 90; // lines older than this are dropped at start-up; 0 keeps them all
    bool notices = true;    // a desktop notice for a private line while the window is not active
};
