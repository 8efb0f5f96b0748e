// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// How a chat send reaches the game: through a frame of the main browser, whose page-load hooks
// keep the player's half-typed line across it, or through the hidden browser, whose reply is
// relayed into the main window.
enum class ChatRoute {
    ChatFrame,      // frame 8 of the main browser
    RefreshedFrame, // the frame named "refreshed" of the main browser
    HiddenBrowser,  // the hidden browser privateChatBrowser
};
