// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/ToolPanel.h"

class ChatFlooderPanel;
class PrivateFlooderPanel;
class QTabWidget;

// "ЧатМастер": the chat flooder and the private flooder, one page each.
class ChatPanel : public ToolPanel {
    Q_OBJECT

public:
    ChatPanel(ChatFlooderPanel *flooder, PrivateFlooderPanel *privateFlooder,
              QWidget *parent = nullptr);

    ChatFlooderPanel *flooderPage() const { return m_flooder; }
    PrivateFlooderPanel *privateFlooderPage() const { return m_privateFlooder; }

private:
    ChatFlooderPanel *m_flooder;
    PrivateFlooderPanel *m_privateFlooder;
};
