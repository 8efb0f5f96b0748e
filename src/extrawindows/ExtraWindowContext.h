// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "settings/DisplaySettings.h"

#include <QString>
#include <QWidget>

#include <functional>

class Browser;
class BrowserFactory;
class GameEndpoints;
class GameSession;
class QuickMagic;

// What the extra windows use of the main window: the browser factory, the game view `gameBrowser`
// (magic and attacks go through its main frame), the game's addresses, the run's city server,
// the display settings, the quick magic table, the configuration directory, a way to bring the main
// window to the front, and the way to show a window of the program (which holds it back while
// the program is in the tray).
struct ExtraWindowContext {
    BrowserFactory &browsers;
    Browser &gameBrowser;
    const GameEndpoints &endpoints;
    GameSession &session;
    DisplaySettings display; // pictures off, full information always
    const QuickMagic &quickMagic;
    QString configDir;
    std::function<void()> raiseMainWindow;
    std::function<void(QWidget &)> showWindow = [](QWidget &window) { window.show(); };
};
