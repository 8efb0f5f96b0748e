// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/PanelControls.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace PanelControls {

namespace {

template <typename Widget>
Widget *placed(Widget *widget, const QString &name, const QRect &geometry)
{
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    return widget;
}

} // namespace

QPushButton *button(const QString &name, const QString &caption, const QRect &geometry,
                    QWidget *parent)
{
    return placed(new QPushButton(caption, parent), name, geometry);
}

QCheckBox *checkBox(const QString &name, const QString &caption, const QRect &geometry,
                    QWidget *parent)
{
    return placed(new QCheckBox(caption, parent), name, geometry);
}

QGroupBox *groupBox(const QString &name, const QString &title, const QRect &geometry,
                    QWidget *parent)
{
    return placed(new QGroupBox(title, parent), name, geometry);
}

QLabel *label(const QString &name, const QString &text, const QRect &geometry, QWidget *parent,
              QWidget *buddy)
{
    QLabel *widget = placed(new QLabel(text, parent), name, geometry);
    widget->setTextFormat(Qt::PlainText); // some show a file's or the game's text
    if (buddy) {
        widget->setBuddy(buddy);
        // Qt names an edit or a spin box after its buddy label, but not a list.
        buddy->setAccessibleName(text);
    }
    return widget;
}

QLineEdit *lineEdit(const QString &name, const QRect &geometry, QWidget *parent)
{
    return placed(new QLineEdit(parent), name, geometry);
}

QListWidget *listBox(const QString &name, const QRect &geometry, QWidget *parent)
{
    QListWidget *widget = placed(new QListWidget(parent), name, geometry);
    widget->setSelectionMode(QAbstractItemView::SingleSelection);
    return widget;
}

QSpinBox *spinEdit(const QString &name, int minimum, int maximum, int step, int value,
                   const QRect &geometry, QWidget *parent)
{
    QSpinBox *widget = placed(new QSpinBox(parent), name, geometry);
    widget->setRange(minimum, maximum);
    widget->setSingleStep(step);
    widget->setValue(value);
    return widget;
}

QToolButton *toolButton(const QString &name, const QString &caption, const QRect &geometry,
                        QWidget *parent)
{
    QToolButton *widget = placed(new QToolButton(parent), name, geometry);
    widget->setText(caption);
    widget->setAutoRaise(true);
    return widget;
}

QAction *menuItem(QMenu *menu, const QString &name, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

QFrame *bevel(const QString &name, QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace PanelControls
