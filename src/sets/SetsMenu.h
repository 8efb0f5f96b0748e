// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMenu>

class EquipmentSets;

// The sets menu "setsMenu": "Обновить", "Снять все", a separator, then one item per set on offer,
// captioned with the set's name as the game writes it.
class SetsMenu : public QMenu {
    Q_OBJECT

public:
    SetsMenu(EquipmentSets &sets, QWidget *parent);

    void refreshSetsClick();
    void takeOffAllClick();
    // The item of set `entry` was chosen: the character puts that set on.
    void putOnSet(int entry);

private:
    // Rebuilds the items after the separator from the sets on offer.
    void rebuildSetItems();
    void addSetItem(int entry);

    EquipmentSets &m_sets;
    int m_fixedItems = 0;
};
