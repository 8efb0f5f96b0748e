// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/MainCommand.h"

#include <QList>

class MainWindow;
class QAction;
class QMenu;
class QMenuBar;

// The menus of the main window, made from MainCommands: "Вход", "Настройки" and "Справка" in the
// menu bar, and "toolsMenu", which "Полезности" pops up. Each entry runs its command on the
// window. "Вход" also holds an entry for each of the first five stored characters.
class MainMenu {
public:
    MainMenu(MainWindow &window, QMenuBar *bar);

    QMenu *toolsMenu() const { return m_toolsMenu; }
    // "loginAction1".."loginAction5"; the window captions and shows them.
    const QList<QAction *> &characterEntries() const { return m_characterEntries; }

private:
    // The menu of `place`; none for the toolbar.
    QMenu *menuAt(MainCommand::Place place) const;
    void addEntry(QMenu *menu, const MainCommand &command);
    void addCharacterEntries();

    MainWindow &m_window;
    QMenu *m_loginMenu = nullptr;
    QMenu *m_settingsMenu = nullptr;
    QMenu *m_helpMenu = nullptr;
    QMenu *m_toolsMenu = nullptr;
    QList<QAction *> m_characterEntries;
};
