// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/ToolbarPanel.h"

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

ToolbarPanel::ToolbarPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"bar"_s);
    const auto add = [this](const QString &name, const QString &caption, int left,
                            void (ToolbarPanel::*clicked)()) {
        QToolButton *button = speedButton(name, caption, left, this);
        connect(button, &QToolButton::clicked, this, clicked);
        return button;
    };
    add(u"SpeedButton1"_s, u"ЧатМастер"_s, 4, &ToolbarPanel::SpeedButton1Clicked);
    add(u"SpeedButton3"_s, u"Знакомые"_s, 84, &ToolbarPanel::SpeedButton3Clicked);
    add(u"SpeedButton2"_s, u"Полезности"_s, 164, &ToolbarPanel::SpeedButton2Clicked);
    m_sets = add(u"SpeedButton5"_s, u"Комплекты"_s, 244, &ToolbarPanel::SpeedButton5Clicked);
    add(u"SpeedButton7"_s, u"Автодок"_s, 324, &ToolbarPanel::SpeedButton7Clicked)
        ->setVisible(false);
    add(u"SpeedButton4"_s, u"Обновить"_s, 412, &ToolbarPanel::SpeedButton4Clicked);

    m_findchar = new QLineEdit(this);
    m_findchar->setObjectName(u"findchar"_s);
    m_findchar->setAccessibleName(u"findchar"_s);
    m_findchar->setFrame(false);
    m_findchar->setStyleSheet(u"background-color: #EFEFEF;"_s); // 15724527
    m_findchar->setGeometry(664, 9, 121, 16);
}

void ToolbarPanel::placeFindchar(int windowWidth)
{
    m_findchar->move(std::max(windowWidth - 140, 400), m_findchar->y());
}

QPoint ToolbarPanel::setsMenuPosition() const
{
    return m_sets->mapToGlobal(QPoint(0, m_sets->height()));
}
