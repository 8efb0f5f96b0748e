// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mercenaries/MercenaryPanel.h"

#include "browser/Browser.h"
#include "chat/ChatSender.h"
#include "gamesite/GameFrames.h"
#include "mercenaries/FightLine.h"
#include "ui/PanelControls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;
using namespace PanelControls;

MercenaryPanel::MercenaryPanel(ChatSender &sender, Browser &wb, QWidget *parent)
    : ToolPanel(u"kara"_s, QRect(240, 88, 417, 273), true, parent), m_sender(sender), m_wb(wb)
{
    addCaption(u"Label20"_s, u"Наемникам"_s);
    m_line = lineEdit(u"Edit13"_s, {8, 42, 320, 21}, this);
    label(u"Label28"_s, u"Строка для разбиения"_s, {8, 24, 320, 15}, this, m_line);
    m_phrase = lineEdit(u"Edit16"_s, {8, 86, 320, 21}, this);
    label(u"Label29"_s, u"Фраза"_s, {8, 68, 320, 15}, this, m_phrase);
    m_command1 = lineEdit(u"Edit14"_s, {8, 130, 320, 21}, this);
    label(u"Label30"_s, u"Команда 1"_s, {8, 112, 320, 15}, this, m_command1);
    m_command2 = lineEdit(u"Edit15"_s, {8, 174, 320, 21}, this);
    label(u"Label31"_s, u"Команда 2"_s, {8, 156, 320, 15}, this, m_command2);

    QPushButton *split = button(u"Button12"_s, u"Разбить"_s, {336, 40, 73, 25}, this);
    QPushButton *say1 = button(u"Button14"_s, u"Сказать"_s, {336, 128, 73, 25}, this);
    QPushButton *say2 = button(u"Button15"_s, u"Сказать"_s, {336, 172, 73, 25}, this);
    // The two "Сказать" buttons: a screen reader hears which command each one says.
    say1->setAccessibleName(u"Сказать команду 1"_s);
    say2->setAccessibleName(u"Сказать команду 2"_s);
    label(u"Label32"_s, u"Vatrel — приваты обеим сторонам боя"_s, {8, 206, 320, 15}, this);
    addCloseButton(u"Button13"_s, u"Закрыть"_s);

    connect(split, &QPushButton::clicked, this, &MercenaryPanel::Button12Click);
    connect(say1, &QPushButton::clicked, this, &MercenaryPanel::Button14Click);
    connect(say2, &QPushButton::clicked, this, &MercenaryPanel::Button15Click);
    connect(m_line, &QLineEdit::returnPressed, this, &MercenaryPanel::Edit13KeyDown);
}

// Enter in the line splits it.
void MercenaryPanel::Edit13KeyDown()
{
    Button12Click();
}

void MercenaryPanel::opened()
{
    m_line->clear();
    m_line->setFocus();
    QPointer<MercenaryPanel> self(this);
    m_wb.selectionText(GameFrames::mainGame(), [self](const DomResult<QString> &selection) {
        // Without a game page the line stays empty and the commands keep their texts.
        if (!self || !selection.ok())
            return ignoreFailure(selection);
        self->m_line->setText(selection.value());
        self->Button12Click();
    });
}

void MercenaryPanel::Button12Click()
{
    const FightSides sides = SplitFightLine(m_line->text());
    m_command1->setText(BuildPrivateCommand(sides.left, m_phrase->text()));
    m_command2->setText(BuildPrivateCommand(sides.right, m_phrase->text()));
}

void MercenaryPanel::Button14Click()
{
    m_sender.SendChatLine(m_command1->text(), ChatRoute::RefreshedFrame);
}

void MercenaryPanel::Button15Click()
{
    m_sender.SendChatLine(m_command2->text(), ChatRoute::RefreshedFrame);
}
