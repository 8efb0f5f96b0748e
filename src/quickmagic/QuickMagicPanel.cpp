// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "quickmagic/QuickMagicPanel.h"

#include "quickmagic/QuickMagic.h"
#include "settings/OptionsRecord.h"
#include "ui/PanelControls.h"

#include <QCheckBox>
#include <QListWidget>

using namespace Qt::Literals::StringLiterals;
using namespace PanelControls;

QuickMagicPanel::QuickMagicPanel(QuickMagic &magic, OptionsRecord &options, QWidget *parent)
    : ToolPanel(u"fastm"_s, QRect(315, 160, 262, 193), true, parent), m_magic(magic),
      m_options(options)
{
    addCaption(u"fastmCaption"_s, u"Быстрая магия"_s);
    m_enable = checkBox(u"enablefm"_s, u"Включить"_s, {8, 24, 240, 21}, this);
    m_list = listBox(u"magicList"_s, {8, 66, 246, 92}, this);
    label(u"magicLabel"_s, u"Магия с последней страницы:"_s, {8, 48, 246, 16}, this, m_list);
    addCloseButton(u"Button16"_s, u"Закрыть"_s);

    connect(m_enable, &QCheckBox::toggled, this, &QuickMagicPanel::enablefmClick);
    connect(&magic, &QuickMagic::tableChanged, this, &QuickMagicPanel::showTable);
    showTable();
}

void QuickMagicPanel::showOptions()
{
    m_enable->setChecked(m_options.FastMagicEnabled);
}

void QuickMagicPanel::enablefmClick(bool checked)
{
    m_options.FastMagicEnabled = checked;
}

void QuickMagicPanel::showTable()
{
    const MagicTable &table = m_magic.table();
    m_list->clear();
    for (const MagicRow &row : table.rows())
        m_list->addItem(row.Caption);
}
