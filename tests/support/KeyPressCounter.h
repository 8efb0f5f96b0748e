// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QKeyEvent>
#include <QObject>

// Installed on a widget, counts the presses of one key that reach it.
class KeyPressCounter : public QObject {
public:
    KeyPressCounter(QObject *watched, int key) : QObject(watched), m_key(key)
    {
        watched->installEventFilter(this);
    }

    int presses = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == m_key)
            ++presses;
        return false;
    }

private:
    int m_key;
};
