// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "login/PasswordQuestion.h"

#include "login/CharacterRoster.h"
#include "ui/PanelControls.h"
#include "ui/Windows1251Validator.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

QLabel *plainLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

PasswordQuestion::PasswordQuestion(const StoredCharacter &character, const QString &why,
                                   QWidget *parent)
    : QDialog(parent), m_character(character)
{
    setObjectName(u"passwordQuestion"_s);
    setWindowTitle(u"Пароль персонажа"_s);
    setAttribute(Qt::WA_DeleteOnClose);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(plainLabel(u"passwordQuestionWhy"_s, why, this));
    QLabel *prompt =
        plainLabel(u"passwordQuestionPrompt"_s,
                   u"Пароль персонажа %1 (%2):"_s.arg(character.login, character.cityServer), this);
    layout->addWidget(prompt);

    m_password = new QLineEdit(this);
    m_password->setObjectName(u"passwordQuestionPassword"_s);
    m_password->setEchoMode(QLineEdit::Password);
    // What the record's slot can hold, should the password be kept there.
    m_password->setMaxLength(CharacterRoster::passwordCapacity());
    m_password->setValidator(new Windows1251Validator(m_password));
    m_password->setAccessibleName(u"Пароль"_s);
    m_password->setAccessibleDescription(Windows1251Validator::refusalText());
    prompt->setBuddy(m_password);
    layout->addWidget(m_password);

    m_keep = new QCheckBox(u"Сохранить пароль"_s, this);
    m_keep->setObjectName(u"passwordQuestionKeep"_s);
    m_keep->setChecked(true);
    layout->addWidget(m_keep);

    auto *buttons = new QDialogButtonBox(this);
    m_logIn = buttons->addButton(u"Войти"_s, QDialogButtonBox::AcceptRole);
    m_logIn->setObjectName(u"passwordQuestionLogIn"_s);
    m_logIn->setEnabled(false);
    QPushButton *cancel = buttons->addButton(u"Отмена"_s, QDialogButtonBox::RejectRole);
    cancel->setObjectName(u"passwordQuestionCancel"_s);
    layout->addWidget(buttons);

    // An empty password is never sent: the game would take it for a failed login.
    connect(m_password, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_logIn->setEnabled(!text.isEmpty()); });
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (m_password->text().isEmpty())
            return;
        const QString password = m_password->text();
        const bool keep = m_keep->isChecked();
        accept();
        Q_EMIT answered(password, keep);
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}
