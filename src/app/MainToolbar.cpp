// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/MainToolbar.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

QToolButton *speedButton(const QString &name, const QString &caption, int left, QWidget *parent)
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
    setObjectName(u"bar"_s);
    const auto add = [this](const QString &name, const QString &caption, int left,
                            void (MainToolbar::*clicked)()) {
        QToolButton *button = speedButton(name, caption, left, this);
        connect(button, &QToolButton::clicked, this, clicked);
        return button;
    };
    add(u"SpeedButton1"_s, u"ЧатМастер"_s, 4, &MainToolbar::SpeedButton1Clicked);
    add(u"SpeedButton3"_s, u"Знакомые"_s, 84, &MainToolbar::SpeedButton3Clicked);
    add(u"SpeedButton2"_s, u"Полезности"_s, 164, &MainToolbar::SpeedButton2Clicked);
    m_sets = add(u"SpeedButton5"_s, u"Комплекты"_s, 244, &MainToolbar::SpeedButton5Clicked);
    add(u"SpeedButton7"_s, u"Автодок"_s, 324, &MainToolbar::SpeedButton7Clicked)->setVisible(false);
    add(u"SpeedButton4"_s, u"Обновить"_s, 412, &MainToolbar::SpeedButton4Clicked);

    m_findchar = new QLineEdit(this);
    m_findchar->setObjectName(u"findchar"_s);
    m_findchar->setAccessibleName(u"Поиск персонажа"_s);
    m_findchar->setToolTip(u"Ник: Enter — информация, Shift+Enter — анализ боев"_s);
    m_findchar->setAccessibleDescription(m_findchar->toolTip());
    // The designed colour (15724527) is nearly the toolbar's own: a thin edge shows the box
    // without changing its size or place.
    m_findchar->setStyleSheet(
        u"QLineEdit { background-color: #EFEFEF; border: 1px solid #8A8A8A; padding: 0; }"_s);
    m_findchar->setGeometry(664, 9, 121, 16);
    m_findchar->installEventFilter(this);
}

void MainToolbar::placeFindchar(int windowWidth)
{
    m_findchar->move(std::max(windowWidth - 140, 400), m_findchar->y());
}

void MainToolbar::findcharKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    if (modifiers & Qt::ShiftModifier)
        Q_EMIT analysisRequested(m_findchar->text());
    else
        Q_EMIT infoRequested(m_findchar->text());
}

bool MainToolbar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_findchar && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        findcharKeyDown(key->key(), key->modifiers());
    }
    return QWidget::eventFilter(watched, event);
}

QPoint MainToolbar::setsMenuPosition() const
{
    return m_sets->mapToGlobal(QPoint(0, m_sets->height()));
}
