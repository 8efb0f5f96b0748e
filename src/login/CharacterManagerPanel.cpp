// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "login/CharacterManagerPanel.h"

#include "login/CharacterRoster.h"
#include "settings/OptionsRecord.h"
#include "ui/PanelControls.h"
#include "ui/WindowStyle.h"
#include "ui/Windows1251Validator.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;
using namespace PanelControls;

CharacterManagerPanel::CharacterManagerPanel(OptionsRecord &options, const QStringList &cities,
                                             QWidget *parent)
    : ToolPanel(u"characterManager"_s, u"Персонажи"_s, QRect(792, 144, 249, 289), false, parent),
      m_options(options)
{
    // The list and the edits have no label: each has a spoken name of its own.
    m_list = spokenAs(listBox(u"characterList"_s, {8, 8, 233, 153}, this), u"Список персонажей"_s);
    m_login = spokenAs(lineEdit(u"characterLogin"_s, {8, 167, 233, 21}, this), u"Логин"_s);
    m_login->setText(u"логин"_s);
    m_password = spokenAs(lineEdit(u"characterPassword"_s, {8, 193, 233, 21}, this), u"Пароль"_s);
    m_password->setText(u"пароль"_s);
    m_password->setEchoMode(QLineEdit::Password);
    // The slot keeps them in windows-1251, cut to its length: a character it cannot hold, or
    // one beyond the length, would be stored changed, and every login from the slot would fail.
    m_refused =
        label(u"characterRefused"_s, Windows1251Validator::refusalText(), {8, 216, 233, 14}, this);
    m_refused->setStyleSheet(WindowStyle::warningSheet());
    m_refused->hide();
    const auto holdsWhatTheSlotHolds = [this](QLineEdit *field, int capacity) {
        field->setMaxLength(capacity);
        field->setValidator(new Windows1251Validator(field));
        field->setAccessibleDescription(Windows1251Validator::refusalText() +
                                        u", не длиннее %1"_s.arg(capacity));
        connect(field, &QLineEdit::inputRejected, this, [this, field] {
            // A full field refuses for its length, else for a character.
            m_refused->setText(field->text().size() >= field->maxLength()
                                   ? u"Не длиннее %1 знаков"_s.arg(field->maxLength())
                                   : Windows1251Validator::refusalText());
            m_refused->show();
        });
    };
    holdsWhatTheSlotHolds(m_login, CharacterRoster::loginCapacity());
    holdsWhatTheSlotHolds(m_password, CharacterRoster::passwordCapacity());

    // Labelled: on Linux a screen reader names a combo box only through the label it is the
    // buddy of.
    m_cities = new QComboBox(this);
    m_cities->setObjectName(u"characterCity"_s);
    m_cities->setGeometry(52, 235, 189, 21);
    auto *citiesLabel = new QLabel(u"Город"_s, this);
    citiesLabel->setObjectName(u"characterCityLabel"_s);
    citiesLabel->setGeometry(8, 238, 42, 15);
    citiesLabel->setBuddy(m_cities);
    m_cities->setEditable(false);
    m_cities->addItems(cities);

    const QPushButton *add = button(u"addCharacter"_s, u"Добавить"_s, {8, 261, 73, 23}, this);
    const QPushButton *remove = button(u"deleteCharacter"_s, u"Удалить"_s, {88, 261, 73, 23}, this);
    const QPushButton *close =
        button(u"characterManagerClose"_s, u"Закрыть"_s, {168, 261, 73, 23}, this);
    connect(add, &QPushButton::clicked, this, &CharacterManagerPanel::addClick);
    connect(remove, &QPushButton::clicked, this, &CharacterManagerPanel::deleteClick);
    connect(close, &QPushButton::clicked, this, &CharacterManagerPanel::closeClick);

    showCharacters();
}

void CharacterManagerPanel::showCharacters()
{
    m_list->clear();
    m_list->addItems(CharacterRoster::logins(m_options));
}

void CharacterManagerPanel::selectFirstCity()
{
    m_cities->setCurrentIndex(0);
}

void CharacterManagerPanel::addClick()
{
    if (!CharacterRoster::add(m_options, m_login->text(), m_password->text(),
                              m_cities->currentText()))
        return;
    m_login->clear();
    m_password->clear();
    showCharacters();
    Q_EMIT charactersChanged();
    Q_EMIT characterAdded(CharacterRoster::count(m_options) - 1);
}

void CharacterManagerPanel::deleteClick()
{
    int selected = -1;
    for (int row = m_list->count() - 1; row >= 0; --row) {
        if (m_list->item(row)->isSelected()) {
            selected = row;
            break;
        }
    }
    const std::optional<StoredCharacter> removed = CharacterRoster::character(m_options, selected);
    if (!removed || !CharacterRoster::remove(m_options, selected))
        return;
    showCharacters();
    Q_EMIT charactersChanged();
    Q_EMIT characterRemoved(*removed);
}

void CharacterManagerPanel::closeClick()
{
    hide();
}

void CharacterManagerPanel::hideEvent(QHideEvent *event)
{
    m_refused->hide(); // said until the panel closes
    ToolPanel::hideEvent(event);
}
