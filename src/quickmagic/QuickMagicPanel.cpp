// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "quickmagic/QuickMagicPanel.h"

#include "quickmagic/QuickMagic.h"
#include "ui/PanelControls.h"

#include <QCheckBox>
#include <QListWidget>

using namespace Qt::Literals::StringLiterals;
using namespace PanelControls;

QuickMagicPanel::QuickMagicPanel(QuickMagic &magic, QuickMagicSettings settings, QWidget *parent)
    : ToolPanel(u"quickMagic"_s, u"Быстрая магия"_s, QRect(315, 160, 262, 193), true, parent),
      m_magic(magic), m_settings(settings)
{
    addCaption(u"quickMagicCaption"_s, u"Быстрая магия"_s);
    m_enabled = checkBox(u"quickMagicEnabled"_s, u"Включить"_s, {8, 24, 240, 21}, this);
    m_list = listBox(u"magicList"_s, {8, 66, 246, 92}, this);
    label(u"magicLabel"_s, u"Магия с последней страницы:"_s, {8, 48, 246, 16}, this, m_list);
    addCloseButton(u"quickMagicClose"_s, u"Закрыть"_s);

    connect(m_enabled, &QCheckBox::toggled, this, &QuickMagicPanel::switchQuickMagic);
    connect(&magic, &QuickMagic::tableChanged, this, &QuickMagicPanel::showTable);
    showTable();
}

void QuickMagicPanel::showOptions()
{
    m_enabled->setChecked(m_settings.enabled());
}

void QuickMagicPanel::switchQuickMagic(bool on)
{
    m_settings.setEnabled(on);
}

void QuickMagicPanel::showTable()
{
    const MagicTable &table = m_magic.table();
    m_list->clear();
    for (const MagicRow &row : table.rows())
        m_list->addItem(row.caption);
}
