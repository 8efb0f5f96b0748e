// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

// The panel "Panel1" of the extra browser windows: the button that opens a new one, the scroll
// labels and the bar "buttons" that will hold one button per window.
class WindowBarPanel : public QWidget {
    Q_OBJECT

public:
    explicit WindowBarPanel(QWidget *parent);

private:
    QToolButton *m_newWindow; // SpeedButton6, "Новое окно"
    QLabel *m_scrollLeft;     // Label34, "<"
    QLabel *m_scrollRight;    // Label35, ">"
    QWidget *m_buttons;
};
