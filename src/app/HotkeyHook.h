// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHash>
#include <QObject>

#include <functional>

// The application-wide hook for F4..F9: a key press of one of them (auto-repeat included, with
// any modifier but Alt) runs the command registered for it and reaches no control, unless the
// hotkeys are off at the moment. Keys without a command pass untouched.
class HotkeyHook : public QObject {
    Q_OBJECT
public:
    // `hotkeysOff` tells whether the keys are to pass untouched at the moment.
    explicit HotkeyHook(std::function<bool()> hotkeysOff, QObject *parent = nullptr);

    // `key` is one of Qt::Key_F4..Qt::Key_F9.
    void setCommand(int key, std::function<void()> command);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<bool()> m_hotkeysOff;
    QHash<int, std::function<void()>> m_commands;
};
