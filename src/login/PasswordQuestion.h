// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "login/StoredCharacter.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

// "Пароль персонажа": asks the player for a character's password when none could be had (the
// keyring locked, its item missing), says why, and offers to keep it. It never blocks the
// caller: open it and wait for `answered`.
class PasswordQuestion : public QDialog {
    Q_OBJECT

public:
    // `why` is shown as it is given, as plain text.
    PasswordQuestion(const StoredCharacter &character, const QString &why, QWidget *parent);

    const StoredCharacter &character() const { return m_character; }

Q_SIGNALS:
    // "Войти" with a password; `keep` when "Сохранить пароль" was on.
    void answered(const QString &password, bool keep);

private:
    StoredCharacter m_character;
    QLineEdit *m_password;
    QCheckBox *m_keep;
    QPushButton *m_logIn;
};
