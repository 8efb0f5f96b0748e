// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/WindowBarPanel.h"

#include <QLabel>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace {

QLabel *scrollLabel(const QString &name, const QString &text, int top, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setStyleSheet(u"color: grey;"_s);
    label->move(85, top);
    label->adjustSize();
    return label;
}

} // namespace

WindowBarPanel::WindowBarPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"Panel1"_s);
    auto *panel3 = new QWidget(this);
    panel3->setObjectName(u"Panel3"_s);
    panel3->setGeometry(0, 0, 97, 33);
    m_newWindow = new QToolButton(panel3);
    m_newWindow->setObjectName(u"SpeedButton6"_s);
    m_newWindow->setText(u"Новое окно"_s);
    m_newWindow->setAutoRaise(true);
    m_newWindow->setFocusPolicy(Qt::NoFocus);
    m_newWindow->setGeometry(4, 4, 75, 25);
    m_scrollLeft = scrollLabel(u"Label34"_s, u"<"_s, 1, panel3);
    m_scrollRight = scrollLabel(u"Label35"_s, u">"_s, 16, panel3);

    m_buttons = new QWidget(this);
    m_buttons->setObjectName(u"buttons"_s);
    m_buttons->setGeometry(96, 0, 15992, 33);
}
