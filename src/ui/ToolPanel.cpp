// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/ToolPanel.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

ToolPanel::ToolPanel(const QString &name, const QString &spokenName, const QRect &designed,
                     bool draggable, QWidget *parent)
    : QFrame(parent), m_draggable(draggable)
{
    setObjectName(name);
    setGeometry(designed);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    setAccessibleName(spokenName);
    hide();
}

void ToolPanel::bindDragLabel(QLabel *label)
{
    label->installEventFilter(this);
}

QLabel *ToolPanel::addCaption(const QString &name, const QString &text)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(name);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->move(8, 6);
    label->adjustSize();
    if (m_draggable)
        bindDragLabel(label);
    return label;
}

QPushButton *ToolPanel::addCloseButton(const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setGeometry(width() - 83, height() - 33, 75, 25);
    connect(button, &QPushButton::clicked, this, &QWidget::hide);
    return button;
}

QPoint ToolPanel::centeredIn(const QSize &outer, const QSize &panel)
{
    // C++ division truncates toward zero, as the placement asks.
    return {(outer.width() - panel.width()) / 2, (outer.height() - panel.height()) / 2};
}

void ToolPanel::placeAndToggle(const QPoint &place)
{
    move(place);
    toggle();
}

void ToolPanel::toggle()
{
    // The panel's own state, not whether it is on screen: with the main window hidden in the
    // tray, every panel is off screen, shown or not.
    const bool show = isHidden();
    setVisible(show);
    if (show)
        raise();
}

void ToolPanel::placeAndShow(const QPoint &place)
{
    move(place);
    show();
    raise();
}

bool ToolPanel::eventFilter(QObject *watched, QEvent *event)
{
    auto *label = qobject_cast<QLabel *>(watched);
    if (!label)
        return QFrame::eventFilter(watched, event);
    // The label's events are taken here: a label ignores them, and they would go on to the
    // panel, which would take each once more in its own coordinates and move twice as far.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: { // the second press of a double click
        auto *mouse = static_cast<QMouseEvent *>(event);
        dragMouseDown(mouse, mouse->position().toPoint());
        return true;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        dragMouseMove(mouse, mouse->position().toPoint());
        return true;
    }
    case QEvent::MouseButtonRelease:
        dragMouseUp(static_cast<QMouseEvent *>(event));
        return true;
    default:
        return QFrame::eventFilter(watched, event);
    }
}

void ToolPanel::mousePressEvent(QMouseEvent *event)
{
    dragMouseDown(event, event->position().toPoint());
}

void ToolPanel::mouseMoveEvent(QMouseEvent *event)
{
    dragMouseMove(event, event->position().toPoint());
}

void ToolPanel::mouseReleaseEvent(QMouseEvent *event)
{
    dragMouseUp(event);
}

void ToolPanel::dragMouseDown(QMouseEvent *, const QPoint &position)
{
    if (m_draggable)
        startDrag(position);
}

void ToolPanel::dragMouseMove(QMouseEvent *, const QPoint &position)
{
    if (m_dragging)
        moveDrag(position);
}

void ToolPanel::dragMouseUp(QMouseEvent *)
{
    endDrag();
}

void ToolPanel::startDrag(const QPoint &position)
{
    m_dragging = true;
    m_grab = position;
}

// The control pressed keeps the mouse while the drag lasts and moves with the panel, so the
// position stays in its coordinates: moving by the difference follows the mouse.
void ToolPanel::moveDrag(const QPoint &position)
{
    move(pos() + position - m_grab);
}
