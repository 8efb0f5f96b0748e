// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/GenPanel.h"

#include <QLabel>
#include <QMouseEvent>

using namespace Qt::Literals::StringLiterals;

namespace {

bool ctrlHeld(const QMouseEvent *event)
{
    return event->modifiers().testFlag(Qt::ControlModifier);
}

} // namespace

GenPanel::GenPanel(QWidget *parent) : ToolPanel(u"gen"_s, QRect(16, 48, 89, 25), false, parent)
{
    auto *caption = new QLabel(u"Генерировать"_s, this);
    caption->setObjectName(u"genCaption"_s);
    caption->setAlignment(Qt::AlignCenter);
    caption->setGeometry(rect());
    // The panel itself takes the mouse: it is the button.
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(u"Генерировать"_s);
    setCursor(Qt::PointingHandCursor);
}

void GenPanel::dragMouseDown(QMouseEvent *event, const QPoint &position)
{
    if (!ctrlHeld(event))
        return;
    if (event->button() == Qt::LeftButton)
        startDrag(position);
    else if (event->button() == Qt::RightButton)
        hide();
}

void GenPanel::dragMouseMove(QMouseEvent *event, const QPoint &position)
{
    if (Tag() == 1 && ctrlHeld(event))
        moveDrag(position);
}

void GenPanel::dragMouseUp(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT genClick();
    endDrag();
    Q_EMIT dragEnded(pos());
}
