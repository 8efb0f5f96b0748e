// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/ToolPanel.h"

// The blow generator's floating button "blowGenerator". It moves only while Ctrl is held, Ctrl with
// the right button hides it, and where a drag leaves it is kept in the settings. A screen reader
// finds it as the button it is, with a press action, and the keyboard can press it too.
class BlowGeneratorButton : public ToolPanel {
    Q_OBJECT

public:
    explicit BlowGeneratorButton(QWidget *parent);

    // A click by other means than the mouse (Space or Enter while it has the focus, a screen
    // reader's press action): it generates unless a drag is under way.
    void press();

Q_SIGNALS:
    // A left click on the panel; it arrives before the drag flag is cleared, so a handler sees
    // isDragging() holds for a click that ended a drag.
    void clicked();
    // A press ended: the panel's position is to be stored.
    void dragEnded(const QPoint &position);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void dragMouseDown(QMouseEvent *event, const QPoint &position) override;
    void dragMouseMove(QMouseEvent *event, const QPoint &position) override;
    void dragMouseUp(QMouseEvent *event) override;
};
