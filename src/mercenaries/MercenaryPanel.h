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
    MercenaryPanel(ChatSender &sender, Browser &wb, QWidget *parent = nullptr);

    // The panel was just shown: the text selected in the game's main frame is split at once.
    void opened();

    void Button12Click();
    void Button14Click();
    void Button15Click();

private:
    void Edit13KeyDown();

    ChatSender &m_sender;
    Browser &m_wb;
    QLineEdit *m_line;
    QLineEdit *m_phrase;
    QLineEdit *m_command1;
    QLineEdit *m_command2;
};
