#pragma once

#include <QEvent>
#include <QObject>

// Installed on a widget, counts the key presses that reach it.
class KeyPressCounter : public QObject {
public:
    explicit KeyPressCounter(QObject *watched) : QObject(watched)
    {
        watched->installEventFilter(this);
    }

    int presses = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        presses += event->type() == QEvent::KeyPress ? 1 : 0;
        return false;
    }
};
