// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFrame>
#include <QPoint>

class QLabel;
class QPushButton;

// A tool panel lying over the game browser inside the main window, hidden until its command
// opens it. A draggable panel moves with the mouse pressed on it or on one of its bound labels.
// Panels whose contents come from a feature derive from this class and add their controls.
class ToolPanel : public QFrame {
    Q_OBJECT

public:
    // `name` is the control name, `spokenName` what a screen reader calls the panel (its caption,
    // in Russian), `designed` the place and size the window was laid out with.
    ToolPanel(const QString &name, const QString &spokenName, const QRect &designed, bool draggable,
              QWidget *parent);

    // A label whose mouse events drive the panel's drag too.
    void bindDragLabel(QLabel *label);
    // A label at the panel's top edge naming it, bound to the drag when the panel is draggable.
    QLabel *addCaption(const QString &name, const QString &text);
    // A button that only hides the panel ("Закрыть" and the like), at the bottom right corner.
    QPushButton *addCloseButton(const QString &name, const QString &caption);

    // Half of the free room in each direction, truncated toward zero; negative when the
    // window is smaller than the panel.
    static QPoint centeredIn(const QSize &outer, const QSize &panel);
    // Moves the panel to `place` (in both directions), then shows or hides it.
    void placeAndToggle(const QPoint &place);
    // Shows a hidden panel over the others, hides a shown one, whether or not the window is on
    // screen.
    void toggle();
    void placeAndShow(const QPoint &place);

    // Whether a drag is under way.
    bool isDragging() const { return m_dragging; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

    // The drag steps, with the mouse position in the coordinates of the control pressed.
    // A panel with other rules for its drag overrides them.
    virtual void dragMouseDown(QMouseEvent *event, const QPoint &position);
    virtual void dragMouseMove(QMouseEvent *event, const QPoint &position);
    virtual void dragMouseUp(QMouseEvent *event);

    void startDrag(const QPoint &position);
    void moveDrag(const QPoint &position);
    void endDrag() { m_dragging = false; }

private:
    bool m_draggable;
    bool m_dragging = false;
    QPoint m_grab;
};
