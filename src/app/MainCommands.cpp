// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/MainCommands.h"

#include "app/MainWindow.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// F9 opens the autodoc a little smaller than its menu entry does.
constexpr QSize kAutodocPanel(326, 395);
constexpr QSize kAutodocPanelByKey(313, 366);

// A panel centred by its own size is taken as this much taller, so it sits a little above the
// middle of the window.
constexpr int kOwnSizeExtraHeight = 40;

} // namespace

const QList<MainCommand> &MainCommands::all()
{
    using enum MainCommand::Place;
    using enum MainCommand::Separator;
    constexpr int NoKey = MainCommand::NoKey;
    constexpr QSize NoPanel = MainCommand::NoPanel;
    constexpr QSize OwnSize = MainCommand::OwnSize;

    // Columns: name, caption, place, key, panel size, handler; then, where needed, the separator,
    // and the panel size and handler of the key.
    static const QList<MainCommand> table{
        // The toolbar.
        {u"chatButton"_s, u"ЧатМастер"_s, Toolbar, NoKey, QSize(465, 315),
         &MainWindow::toggleChatPanel},
        {u"friendsButton"_s, u"Знакомые"_s, Toolbar, NoKey, QSize(249, 403),
         &MainWindow::toggleFriendsPanel},
        {u"toolsButton"_s, u"Полезности"_s, Toolbar, NoKey, NoPanel, &MainWindow::popUpToolsMenu},
        {u"setsButton"_s, u"Комплекты"_s, Toolbar, NoKey, NoPanel, &MainWindow::popUpSetsMenu},
        {u"autodocButton"_s, u"Автодок"_s, HiddenOnToolbar, NoKey, kAutodocPanel,
         &MainWindow::toggleAutodocPanel},
        {u"reloadButton"_s, u"Обновить"_s, Toolbar, NoKey, NoPanel, &MainWindow::reloadGameFrame},

        // "Вход"; MainMenu puts the stored characters' entries after "Персонажи".
        {u"charactersAction"_s, u"Персонажи"_s, LoginMenu, NoKey, QSize(249, 300),
         &MainWindow::openCharacterManager},
        {u"loginByHandAction"_s, u"Чужой компьютер"_s, LoginMenu, NoKey, NoPanel,
         &MainWindow::logInByHand, SeparatorAbove},

        // "Настройки".
        {u"settingsAction"_s, u"Основные"_s, SettingsMenu, NoKey, OwnSize,
         &MainWindow::toggleSettingsPanel},
        {u"quickMagicAction"_s, u"Быстрая магия"_s, SettingsMenu, NoKey, OwnSize,
         &MainWindow::toggleQuickMagicPanel},
        {u"browserDataAction"_s, u"Интернета"_s, SettingsMenu, NoKey, NoPanel,
         &MainWindow::openBrowserDataDialog, SeparatorAbove},

        // "Справка".
        {u"forumAction"_s, u"Форум"_s, HelpMenu, NoKey, NoPanel, &MainWindow::openForum},
        {u"aboutAction"_s, u"О программе"_s, HelpMenu, NoKey, NoPanel, &MainWindow::showAbout},

        // "Полезности".
        {u"traderAction"_s, u"Калькулятор торговца"_s, ToolsMenu, Qt::Key_F5, QSize(217, 270),
         &MainWindow::toggleTraderPanel},
        {u"blowGeneratorAction"_s, u"Генератор ударов"_s, ToolsMenu, Qt::Key_F6, NoPanel,
         &MainWindow::toggleBlowGenerator},
        {u"mercenariesAction"_s, u"Наемникам"_s, ToolsMenu, Qt::Key_F7, QSize(433, 320),
         &MainWindow::toggleMercenaryPanel},
        {u"analyzeAction"_s, u"Анализировать"_s, ToolsMenu, Qt::Key_F8, NoPanel,
         &MainWindow::analyzeAddressedPlayers},
        {u"autodocAction"_s, u"Автодок"_s, ToolsMenu, Qt::Key_F9, kAutodocPanel,
         &MainWindow::toggleAutodocPanel, NoSeparator, kAutodocPanelByKey,
         &MainWindow::toggleAutodocPanelByKey},
        {u"journalAction"_s, u"Журнал чата"_s, ToolsMenu, Qt::Key_F4, OwnSize,
         &MainWindow::toggleJournalPanel, SeparatorAbove},
    };
    return table;
}

const MainCommand &MainCommands::of(MainCommand::Handler command)
{
    for (const MainCommand &row : all()) {
        if (row.run == command || row.runByKey == command)
            return row;
    }
    Q_ASSERT_X(false, "MainCommands::of", "a handler with no row");
    static const MainCommand none;
    return none;
}

QSize MainCommands::panelSize(MainCommand::Handler command, const QSize &ownSize)
{
    const MainCommand &row = of(command);
    const QSize size = row.run == command ? row.panelSize : row.keyPanelSize;
    if (size == MainCommand::OwnSize)
        return ownSize + QSize(0, kOwnSizeExtraHeight);
    return size;
}
