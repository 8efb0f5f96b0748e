// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "blowgenerator/BlowGeneratorButton.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

using namespace Qt::Literals::StringLiterals;

namespace {

bool ctrlHeld(const QMouseEvent *event)
{
    return event->modifiers().testFlag(Qt::ControlModifier);
}

// The panel as a screen reader should see it: a button that can be pressed.
class BlowGeneratorButtonAccessible : public QAccessibleWidget {
public:
    explicit BlowGeneratorButtonAccessible(BlowGeneratorButton *panel)
        : QAccessibleWidget(panel, QAccessible::Button)
    {}

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &name) override
    {
        if (name == pressAction())
            static_cast<BlowGeneratorButton *>(widget())->press();
    }
};

QAccessibleInterface *blowGeneratorButtonAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String(BlowGeneratorButton::staticMetaObject.className()))
        return new BlowGeneratorButtonAccessible(static_cast<BlowGeneratorButton *>(object));
    return nullptr;
}

} // namespace

BlowGeneratorButton::BlowGeneratorButton(QWidget *parent)
    : ToolPanel(u"blowGenerator"_s, u"Генерировать"_s, QRect(16, 48, 89, 25), false, parent)
{
    auto *caption = new QLabel(u"Генерировать"_s, this);
    caption->setObjectName(u"blowGeneratorCaption"_s);
    caption->setAlignment(Qt::AlignCenter);
    caption->setGeometry(rect());
    // The panel itself takes the mouse: it is the button.
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    setCursor(Qt::PointingHandCursor);
    // Reached by Tab; a mouse click leaves the focus in the game view.
    setFocusPolicy(Qt::TabFocus);
    static const bool installed =
        (QAccessible::installFactory(blowGeneratorButtonAccessible), true);
    Q_UNUSED(installed);
}

void BlowGeneratorButton::press()
{
    if (!isDragging())
        Q_EMIT clicked();
}

void BlowGeneratorButton::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
        event->key() == Qt::Key_Enter) {
        press();
        return;
    }
    ToolPanel::keyPressEvent(event);
}

void BlowGeneratorButton::dragMouseDown(QMouseEvent *event, const QPoint &position)
{
    if (!ctrlHeld(event))
        return;
    if (event->button() == Qt::LeftButton)
        startDrag(position);
    else if (event->button() == Qt::RightButton)
        hide();
}

void BlowGeneratorButton::dragMouseMove(QMouseEvent *event, const QPoint &position)
{
    if (isDragging() && ctrlHeld(event))
        moveDrag(position);
}

void BlowGeneratorButton::dragMouseUp(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
    endDrag();
    Q_EMIT dragEnded(pos());
}
