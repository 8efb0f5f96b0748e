// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class MainWindow;

// Adds a character as a person does: "Вход" → "Персонажи", the login and the password typed
// key by key (Cyrillic too), the city chosen, "Добавить". False when a control is missing or a
// field did not take the whole text; the password is never part of a message.
bool addCharacterByHand(MainWindow &window, const QString &login, const QString &password,
                        const QString &city);
