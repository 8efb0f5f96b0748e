// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/ToolPanel.h"

class QCheckBox;
class QListWidget;
class QuickMagic;
struct OptionsRecord;

// "Быстрая магия": the switch of the quick magic, and the magic the last main page offered.
class QuickMagicPanel : public ToolPanel {
    Q_OBJECT

public:
    QuickMagicPanel(QuickMagic &magic, OptionsRecord &options, QWidget *parent);

    // Shows the settings record's switch.
    void showOptions();

private:
    // Follows the box's state however it changed.
    void enabledClick(bool checked);
    void showTable();

    QuickMagic &m_magic;
    OptionsRecord &m_options;
    QCheckBox *m_enabled;
    QListWidget *m_list;
};
