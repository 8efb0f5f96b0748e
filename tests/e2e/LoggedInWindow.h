// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <memory>

class BrowserFactory;
class MainWindow;

// The main window on `configDir` over `browsers`, shown, with the menu's first character logged
// in by one click: returned once the game's top page `topUrl` has loaded, null when it did not
// within `timeoutMs`.
std::unique_ptr<MainWindow> openLoggedIn(const QString &configDir, BrowserFactory &browsers,
                                         const QString &topUrl, int timeoutMs = 20000);
