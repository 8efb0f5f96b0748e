// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/HotkeyHook.h"

#include <QKeyEvent>

HotkeyHook::HotkeyHook(std::function<bool()> hotkeysOff, QObject *parent)
    : QObject(parent), m_hotkeysOff(std::move(hotkeysOff))
{}

void HotkeyHook::setCommand(int key, std::function<void()> command)
{
    Q_ASSERT(key >= Qt::Key_F1 && key <= Qt::Key_F35);
    m_commands.insert(key, std::move(command));
}

bool HotkeyHook::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const auto command = m_commands.constFind(key->key());
    if (command == m_commands.constEnd() || key->modifiers().testFlag(Qt::AltModifier) ||
        m_hotkeysOff())
        return QObject::eventFilter(watched, event);
    (*command)();
    return true;
}
