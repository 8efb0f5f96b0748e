// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/MainMenu.h"

#include "app/MainCommands.h"
#include "app/MainWindow.h"
#include "ui/PanelControls.h"

#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

using namespace Qt::Literals::StringLiterals;

namespace {

// The login menu offers the first five of the six characters the record holds
// (OptionsRecord::MaxCharacters), as it always has.
constexpr int kCharacterEntries = 5;

} // namespace

MainMenu::MainMenu(MainWindow &window, QMenuBar *bar) : m_window(window)
{
    bar->setObjectName(u"menuBar"_s);
    m_loginMenu = bar->addMenu(u"Вход"_s);
    m_settingsMenu = bar->addMenu(u"Настройки"_s);
    m_helpMenu = bar->addMenu(u"Справка"_s);
    m_toolsMenu = new QMenu(&window);
    m_toolsMenu->setObjectName(u"toolsMenu"_s);

    for (const MainCommand &command : MainCommands::all()) {
        if (QMenu *menu = menuAt(command.place))
            addEntry(menu, command);
    }
    addCharacterEntries();
}

QMenu *MainMenu::menuAt(MainCommand::Place place) const
{
    switch (place) {
    case MainCommand::Place::LoginMenu:
        return m_loginMenu;
    case MainCommand::Place::SettingsMenu:
        return m_settingsMenu;
    case MainCommand::Place::HelpMenu:
        return m_helpMenu;
    case MainCommand::Place::ToolsMenu:
        return m_toolsMenu;
    case MainCommand::Place::Toolbar:
    case MainCommand::Place::HiddenOnToolbar:
        break;
    }
    return nullptr;
}

void MainMenu::addEntry(QMenu *menu, const MainCommand &command)
{
    if (command.separator == MainCommand::SeparatorAbove)
        menu->addSeparator();
    // The keys are the hotkey hook's; the menu only shows them ("\t" puts them in the key column
    // without making them shortcuts).
    QString text = command.caption;
    if (command.key != MainCommand::NoKey)
        text += u'\t' + QKeySequence(command.key).toString(QKeySequence::PortableText);
    QAction *entry = PanelControls::menuItem(menu, command.name, text);
    QObject::connect(entry, &QAction::triggered, &m_window, command.run);
}

void MainMenu::addCharacterEntries()
{
    // A group of their own after "Персонажи", before the group of "Чужой компьютер".
    QAction *nextGroup = m_loginMenu->actions().value(1);
    Q_ASSERT(nextGroup && nextGroup->isSeparator());
    m_loginMenu->insertSeparator(nextGroup);
    for (int slot = 0; slot < kCharacterEntries; ++slot) {
        auto *entry = new QAction(QString::number(slot + 1), m_loginMenu);
        entry->setObjectName(u"loginAction%1"_s.arg(slot + 1));
        entry->setData(slot);
        QObject::connect(entry, &QAction::triggered, &m_window,
                         [window = &m_window, slot] { window->logIn(slot); });
        m_loginMenu->insertAction(nextGroup, entry);
        m_characterEntries.append(entry);
    }
}
