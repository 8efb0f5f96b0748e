// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "login/CharacterManagerPanel.h"

#include "login/CharacterRoster.h"
#include "settings/OptionsRecord.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace {

// The list and the edits have no label: a screen reader names them by their
// control name.
template <typename Widget>
Widget *unlabelled(Widget *widget, const QString &name)
{
    widget->setObjectName(name);
    widget->setAccessibleName(name);
    return widget;
}

QPushButton *button(const QString &name, const QString &caption, const QRect &geometry,
                    QWidget *parent)
{
    auto *widget = new QPushButton(caption, parent);
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    return widget;
}

} // namespace

CharacterManagerPanel::CharacterManagerPanel(OptionsRecord &options, const QStringList &cities,
                                             QWidget *parent)
    : ToolPanel(u"loginmanager"_s, QRect(792, 144, 249, 273), false, parent), m_options(options)
{
    m_list = unlabelled(new QListWidget(this), u"ListBox"_s);
    m_list->setGeometry(8, 8, 233, 153);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);

    m_login = unlabelled(new QLineEdit(u"логин"_s, this), u"Edit1"_s);
    m_login->setGeometry(8, 167, 233, 21);

    m_password = unlabelled(new QLineEdit(u"пароль"_s, this), u"Edit2"_s);
    m_password->setGeometry(8, 193, 233, 21);
    m_password->setEchoMode(QLineEdit::Password);

    // Labelled: on Linux a screen reader names a combo box only through the label it is the
    // buddy of.
    m_cities = new QComboBox(this);
    m_cities->setObjectName(u"citis"_s);
    m_cities->setGeometry(52, 219, 189, 21);
    auto *citiesLabel = new QLabel(u"Город"_s, this);
    citiesLabel->setObjectName(u"citisLabel"_s);
    citiesLabel->setGeometry(8, 222, 42, 15);
    citiesLabel->setBuddy(m_cities);
    m_cities->setEditable(false);
    m_cities->addItems(cities);

    const QPushButton *add = button(u"Button2"_s, u"Добавить"_s, {8, 245, 73, 23}, this);
    const QPushButton *remove = button(u"Button1"_s, u"Удалить"_s, {88, 245, 73, 23}, this);
    const QPushButton *close = button(u"Button3"_s, u"Закрыть"_s, {168, 245, 73, 23}, this);
    connect(add, &QPushButton::clicked, this, &CharacterManagerPanel::Button2Click);
    connect(remove, &QPushButton::clicked, this, &CharacterManagerPanel::Button1Click);
    connect(close, &QPushButton::clicked, this, &CharacterManagerPanel::Button3Click);

    refr();
}

void CharacterManagerPanel::refr()
{
    m_list->clear();
    m_list->addItems(CharacterRoster::Logins(m_options));
}

void CharacterManagerPanel::selectFirstCity()
{
    m_cities->setCurrentIndex(0);
}

void CharacterManagerPanel::Button2Click()
{
    if (!CharacterRoster::Add(m_options, m_login->text(), m_password->text(),
                              m_cities->currentText()))
        return;
    m_login->clear();
    m_password->clear();
    refr();
    Q_EMIT charactersChanged();
}

void CharacterManagerPanel::Button1Click()
{
    int selected = -1;
    for (int row = m_list->count() - 1; row >= 0; --row) {
        if (m_list->item(row)->isSelected()) {
            selected = row;
            break;
        }
    }
    if (selected < 0 || !CharacterRoster::Delete(m_options, selected))
        return;
    refr();
    Q_EMIT charactersChanged();
}

void CharacterManagerPanel::Button3Click()
{
    hide();
}
