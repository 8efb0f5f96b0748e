// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/MainToolbar.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

QToolButton *toolButton(const QString &name, const QString &caption, int left, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(left, 4, 77, 25);
    return button;
}

} // namespace

MainToolbar::MainToolbar(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"toolbar"_s);
    const auto add = [this](const QString &name, const QString &caption, int left,
                            void (MainToolbar::*clicked)()) {
        QToolButton *button = toolButton(name, caption, left, this);
        connect(button, &QToolButton::clicked, this, clicked);
        return button;
    };
    add(u"chatButton"_s, u"ЧатМастер"_s, 4, &MainToolbar::chatClicked);
    add(u"friendsButton"_s, u"Знакомые"_s, 84, &MainToolbar::friendsClicked);
    add(u"toolsButton"_s, u"Полезности"_s, 164, &MainToolbar::toolsClicked);
    m_sets = add(u"setsButton"_s, u"Комплекты"_s, 244, &MainToolbar::setsClicked);
    add(u"autodocButton"_s, u"Автодок"_s, 324, &MainToolbar::autodocClicked)->setVisible(false);
    add(u"reloadButton"_s, u"Обновить"_s, 412, &MainToolbar::reloadClicked);

    m_nickSearch = new QLineEdit(this);
    m_nickSearch->setObjectName(u"nickSearch"_s);
    m_nickSearch->setAccessibleName(u"Поиск персонажа"_s);
    m_nickSearch->setToolTip(u"Ник: Enter — информация, Shift+Enter — анализ боев"_s);
    m_nickSearch->setAccessibleDescription(m_nickSearch->toolTip());
    // The designed colour (15724527) is nearly the toolbar's own: a thin edge shows the box
    // without changing its size or place.
    m_nickSearch->setStyleSheet(
        u"QLineEdit { background-color: #EFEFEF; border: 1px solid #8A8A8A; padding: 0; }"_s);
    m_nickSearch->setGeometry(664, 9, 121, 16);
    m_nickSearch->installEventFilter(this);
}

void MainToolbar::placeNickSearch(int windowWidth)
{
    m_nickSearch->move(std::max(windowWidth - 140, 400), m_nickSearch->y());
}

void MainToolbar::nickSearchKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    if (modifiers & Qt::ShiftModifier)
        Q_EMIT analysisRequested(m_nickSearch->text());
    else
        Q_EMIT infoRequested(m_nickSearch->text());
}

bool MainToolbar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_nickSearch && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        nickSearchKeyDown(key->key(), key->modifiers());
    }
    return QWidget::eventFilter(watched, event);
}

QPoint MainToolbar::setsMenuPosition() const
{
    return m_sets->mapToGlobal(QPoint(0, m_sets->height()));
}
