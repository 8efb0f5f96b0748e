// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sets/SetsMenu.h"

#include "sets/EquipmentSets.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A menu caption showing `text` as written: "&" would mark a keyboard accelerator and a tab
// would start the shortcut column.
QString literalCaption(QString text)
{
    text.replace(u'&', u"&&"_s);
    text.replace(u'\t', u' ');
    return text;
}

} // namespace

SetsMenu::SetsMenu(EquipmentSets &sets, QWidget *parent) : QMenu(parent), m_sets(sets)
{
    setObjectName(u"kompl"_s);
    setTitle(u"Комплекты"_s);
    QAction *refresh = addAction(u"Обновить"_s, this, &SetsMenu::N11Click);
    refresh->setObjectName(u"N11"_s);
    QAction *takeOff = addAction(u"Снять все"_s, this, &SetsMenu::N12Click);
    takeOff->setObjectName(u"N12"_s);
    addSeparator()->setObjectName(u"N13"_s);
    m_fixedItems = int(actions().size());
    connect(&sets, &EquipmentSets::offeredChanged, this, &SetsMenu::LoadKits);
    LoadKits();
}

void SetsMenu::N11Click()
{
    m_sets.refresh();
}

void SetsMenu::N12Click()
{
    m_sets.takeOffAll();
}

void SetsMenu::ock(int tag)
{
    m_sets.putOn(tag);
}

void SetsMenu::LoadKits()
{
    const QList<QAction *> items = actions();
    for (qsizetype i = items.size() - 1; i >= m_fixedItems; --i) {
        removeAction(items[i]);
        items[i]->deleteLater(); // it may be the item being triggered
    }
    for (const int entry : m_sets.offered())
        AddKitMenuItem(entry);
}

void SetsMenu::AddKitMenuItem(int entry)
{
    const SetEntry &kit = m_sets.kits().at(entry);
    QAction *item = addAction(literalCaption(kit.name));
    item->setObjectName(u"kit%1"_s.arg(entry + 1));
    item->setData(entry);
    // A set whose page gave no code cannot be put on.
    item->setEnabled(!kit.code.isEmpty());
    connect(item, &QAction::triggered, this, [this, entry] { ock(entry); });
}
