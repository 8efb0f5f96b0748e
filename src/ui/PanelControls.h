// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRect>
#include <QString>

class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QSpinBox;
class QToolButton;
class QWidget;

// Controls of the windows and their tool panels, each named and placed as the window was laid
// out, and named for a screen reader: by its caption, by the label it is the buddy of, or by its
// own name.
namespace PanelControls {

QPushButton *button(const QString &name, const QString &caption, const QRect &geometry,
                    QWidget *parent);
QCheckBox *checkBox(const QString &name, const QString &caption, const QRect &geometry,
                    QWidget *parent);
QGroupBox *groupBox(const QString &name, const QString &title, const QRect &geometry,
                    QWidget *parent);
// A label; with a buddy, it names the buddy for a screen reader.
QLabel *label(const QString &name, const QString &text, const QRect &geometry, QWidget *parent,
              QWidget *buddy = nullptr);
QLineEdit *lineEdit(const QString &name, const QRect &geometry, QWidget *parent);
QListWidget *listBox(const QString &name, const QRect &geometry, QWidget *parent);
QSpinBox *spinEdit(const QString &name, int minimum, int maximum, int step, int value,
                   const QRect &geometry, QWidget *parent);
// A flat button of a toolbar, raised under the mouse.
QToolButton *toolButton(const QString &name, const QString &caption, const QRect &geometry,
                        QWidget *parent);
// An entry at the end of `menu`.
QAction *menuItem(QMenu *menu, const QString &name, const QString &caption);
// A sunken horizontal line that parts a window's bands, BevelHeight high; its window places it.
constexpr int BevelHeight = 2;
QFrame *bevel(const QString &name, QWidget *parent);
// For a control no label names: `spokenName` is what a screen reader says, a short Russian name
// for what the control is.
template <typename Widget>
Widget *spokenAs(Widget *widget, const QString &spokenName)
{
    widget->setAccessibleName(spokenName);
    return widget;
}

} // namespace PanelControls
