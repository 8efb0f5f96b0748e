// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/MainCommand.h"

#include <QList>

// The main window's commands, one row each, every caption, key and panel size written once: the
// menus (MainMenu), the toolbar's buttons and the function keys are made from this table, and
// each command opens its panel at the size its row gives.
class MainCommands {
public:
    // Every row: the toolbar left to right, then the menus in the menu bar's order, each entry
    // in its menu's order.
    static const QList<MainCommand> &all();
    // The row of `command`, a row's handler or what its key runs; the first where rows share
    // one.
    static const MainCommand &of(MainCommand::Handler command);
    // The size the panel that `command` opens is centred as; `ownSize` is the panel's own.
    static QSize panelSize(MainCommand::Handler command, const QSize &ownSize);
};
