// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSize>
#include <QString>

class MainWindow;

// One row of the main window's commands (MainCommands): the control that runs it, its caption,
// its function key, the size its panel opens at and its handler.
struct MainCommand {
    using Handler = void (MainWindow::*)();

    // Where its control stands.
    enum class Place {
        Toolbar,
        HiddenOnToolbar, // a button kept in its place, never shown
        LoginMenu,       // "Вход"
        SettingsMenu,    // "Настройки"
        HelpMenu,        // "Справка"
        ToolsMenu,       // "toolsMenu", popped up by "Полезности"
    };
    enum Separator {
        NoSeparator,
        SeparatorAbove, // it starts a group of its menu
    };

    static constexpr int NoKey = 0;
    // A command's panel is centred in the window as a panel of its row's size would be. NoPanel:
    // it places no panel; OwnSize: the panel's own size counts (MainCommands::panelSize).
    static constexpr QSize NoPanel{};
    static constexpr QSize OwnSize{0, 0};

    QString name;    // the objectName of its menu entry or toolbar button
    QString caption; // as the player reads it; a menu entry shows the key after it
    Place place = Place::Toolbar;
    int key = NoKey; // run through the hotkey hook, wherever the focus is
    QSize panelSize = NoPanel;
    Handler run = nullptr;
    Separator separator = NoSeparator;
    // What the key runs instead of `run`, and at which size, when the key opens the panel
    // elsewhere than the control does.
    QSize keyPanelSize = NoPanel;
    Handler runByKey = nullptr;

    bool onToolbar() const { return place == Place::Toolbar || place == Place::HiddenOnToolbar; }
    Handler keyHandler() const { return runByKey ? runByKey : run; }
};
