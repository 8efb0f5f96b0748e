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

MercenaryPanel::MercenaryPanel(ChatSender &sender, Browser &gameBrowser, QWidget *parent)
    : ToolPanel(u"mercenaries"_s, u"Наемникам"_s, QRect(240, 88, 417, 273), true, parent),
      m_sender(sender), m_gameBrowser(gameBrowser)
{
    addCaption(u"mercenariesCaption"_s, u"Наемникам"_s);
    m_fightLine = lineEdit(u"fightLine"_s, {8, 42, 320, 21}, this);
    label(u"fightLineLabel"_s, u"Строка для разбиения"_s, {8, 24, 320, 15}, this, m_fightLine);
    m_phrase = lineEdit(u"mercenaryPhrase"_s, {8, 86, 320, 21}, this);
    label(u"mercenaryPhraseLabel"_s, u"Фраза"_s, {8, 68, 320, 15}, this, m_phrase);
    m_firstCommand = lineEdit(u"firstCommand"_s, {8, 130, 320, 21}, this);
    label(u"firstCommandLabel"_s, u"Команда 1"_s, {8, 112, 320, 15}, this, m_firstCommand);
    m_secondCommand = lineEdit(u"secondCommand"_s, {8, 174, 320, 21}, this);
    label(u"secondCommandLabel"_s, u"Команда 2"_s, {8, 156, 320, 15}, this, m_secondCommand);

    QPushButton *split = button(u"split"_s, u"Разбить"_s, {336, 40, 73, 25}, this);
    QPushButton *say1 = button(u"sayFirst"_s, u"Сказать"_s, {336, 128, 73, 25}, this);
    QPushButton *say2 = button(u"saySecond"_s, u"Сказать"_s, {336, 172, 73, 25}, this);
    // The two "Сказать" buttons: a screen reader hears which command each one says.
    say1->setAccessibleName(u"Сказать команду 1"_s);
    say2->setAccessibleName(u"Сказать команду 2"_s);
    label(u"mercenariesFooter"_s, u"Vatrel — приваты обеим сторонам боя"_s, {8, 206, 320, 15},
          this);
    addCloseButton(u"mercenariesClose"_s, u"Закрыть"_s);

    connect(split, &QPushButton::clicked, this, &MercenaryPanel::splitClick);
    connect(say1, &QPushButton::clicked, this, &MercenaryPanel::sayFirstClick);
    connect(say2, &QPushButton::clicked, this, &MercenaryPanel::saySecondClick);
    connect(m_fightLine, &QLineEdit::returnPressed, this, &MercenaryPanel::fightLineReturnPressed);
}

// Enter in the line splits it.
void MercenaryPanel::fightLineReturnPressed()
{
    splitClick();
}

void MercenaryPanel::opened()
{
    m_fightLine->clear();
    m_fightLine->setFocus();
    QPointer<MercenaryPanel> self(this);
    m_gameBrowser.selectionText(GameFrames::mainGame(),
                                [self](const DomResult<QString> &selection) {
                                    // Without a game page the line stays empty and the commands
                                    // keep their texts.
                                    if (!self || !selection.ok())
                                        return ignoreFailure(selection);
                                    self->m_fightLine->setText(selection.value());
                                    self->splitClick();
                                });
}

void MercenaryPanel::splitClick()
{
    const FightSides sides = splitFightLine(m_fightLine->text());
    m_firstCommand->setText(buildPrivateCommand(sides.left, m_phrase->text()));
    m_secondCommand->setText(buildPrivateCommand(sides.right, m_phrase->text()));
}

void MercenaryPanel::sayFirstClick()
{
    m_sender.sendChatLine(m_firstCommand->text(), ChatRoute::RefreshedFrame);
}

void MercenaryPanel::saySecondClick()
{
    m_sender.sendChatLine(m_secondCommand->text(), ChatRoute::RefreshedFrame);
}
