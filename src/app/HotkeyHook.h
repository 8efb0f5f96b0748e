// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHash>
#include <QObject>

#include <functional>

// The application-wide hook for the main window's function keys (F4..F9, set from MainCommands):
// a key press of one of them (auto-repeat included, with any modifier but Alt) runs the command
// registered for it and reaches no control, unless the hotkeys are off at the moment. Keys
// without a command pass untouched.
class HotkeyHook : public QObject {
    Q_OBJECT
public:
    // `hotkeysOff` tells whether the keys are to pass untouched at the moment.
    explicit HotkeyHook(std::function<bool()> hotkeysOff, QObject *parent = nullptr);

    // `key` is a function key; a second command for it replaces the first.
    void setCommand(int key, std::function<void()> command);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<bool()> m_hotkeysOff;
    QHash<int, std::function<void()>> m_commands;
};
