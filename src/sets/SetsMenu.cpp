// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sets/SetsMenu.h"

#include "sets/EquipmentSets.h"
#include "ui/PanelControls.h"
#include "ui/PlainText.h"

#include <QAction>

using namespace Qt::Literals::StringLiterals;

SetsMenu::SetsMenu(EquipmentSets &sets, QWidget *parent) : QMenu(parent), m_sets(sets)
{
    setObjectName(u"setsMenu"_s);
    setTitle(u"Комплекты"_s);
    connect(PanelControls::menuItem(this, u"refreshSets"_s, u"Обновить"_s), &QAction::triggered,
            this, &SetsMenu::refreshSetsClick);
    connect(PanelControls::menuItem(this, u"takeOffAll"_s, u"Снять все"_s), &QAction::triggered,
            this, &SetsMenu::takeOffAllClick);
    addSeparator()->setObjectName(u"setsSeparator"_s);
    m_fixedItems = int(actions().size());
    connect(&sets, &EquipmentSets::offeredChanged, this, &SetsMenu::rebuildSetItems);
    rebuildSetItems();
}

void SetsMenu::refreshSetsClick()
{
    m_sets.refresh();
}

void SetsMenu::takeOffAllClick()
{
    m_sets.takeOffAll();
}

void SetsMenu::putOnSet(int entry)
{
    m_sets.putOn(entry);
}

void SetsMenu::rebuildSetItems()
{
    const QList<QAction *> items = actions();
    for (qsizetype i = items.size() - 1; i >= m_fixedItems; --i) {
        removeAction(items[i]);
        items[i]->deleteLater(); // it may be the item being triggered
    }
    for (const int entry : m_sets.offered())
        addSetItem(entry);
}

void SetsMenu::addSetItem(int entry)
{
    const SetEntry &set = m_sets.sets().at(entry);
    QAction *item = addAction(PlainText::caption(set.name));
    item->setObjectName(u"setItem%1"_s.arg(entry + 1));
    item->setData(entry);
    // A set whose page gave no code cannot be put on.
    item->setEnabled(!set.code.isEmpty());
    connect(item, &QAction::triggered, this, [this, entry] { putOnSet(entry); });
}
