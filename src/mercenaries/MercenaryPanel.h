// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/ToolPanel.h"

class Browser;
class ChatSender;
class QLineEdit;

// "Наемникам": splits a fight line ("… против … »»") into two private commands, one addressing
// every player of each side with the same phrase, and says either one in the chat.
class MercenaryPanel : public ToolPanel {
    Q_OBJECT

public:
    MercenaryPanel(ChatSender &sender, Browser &gameBrowser, QWidget *parent = nullptr);

    // The panel was just shown: the text selected in the game's main frame is split at once.
    void opened();

    void splitClick();
    void sayFirstClick();
    void saySecondClick();

private:
    void fightLineReturnPressed();

    ChatSender &m_sender;
    Browser &m_gameBrowser;
    QLineEdit *m_fightLine;
    QLineEdit *m_phrase;
    QLineEdit *m_firstCommand;
    QLineEdit *m_secondCommand;
};
