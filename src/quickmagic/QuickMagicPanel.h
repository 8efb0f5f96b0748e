// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "settings/QuickMagicSettings.h"
#include "ui/ToolPanel.h"

class QCheckBox;
class QListWidget;
class QuickMagic;

// "Быстрая магия": the switch of the quick magic, and the magic the last main page offered.
class QuickMagicPanel : public ToolPanel {
    Q_OBJECT

public:
    QuickMagicPanel(QuickMagic &magic, QuickMagicSettings settings, QWidget *parent);

    // Shows the stored switch.
    void showOptions();

private:
    // Follows the box's state however it changed.
    void switchQuickMagic(bool on);
    void showTable();

    QuickMagic &m_magic;
    QuickMagicSettings m_settings;
    QCheckBox *m_enabled;
    QListWidget *m_list;
};
