#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// The toolbar "bar" under the menu: the buttons of the main commands and the character search
// box "findchar". The main window connects the buttons to its commands.
class ToolbarPanel : public QWidget {
    Q_OBJECT

public:
    explicit ToolbarPanel(QWidget *parent);

    // Keeps the search box at the window's right edge, never left of x = 400.
    void placeFindchar(int windowWidth);

    QToolButton *SpeedButton1; // "ЧатМастер"
    QToolButton *SpeedButton3; // "Знакомые"
    QToolButton *SpeedButton2; // "Полезности"
    QToolButton *SpeedButton5; // "Комплекты"
    QToolButton *SpeedButton7; // "Автодок", not shown: the menu entry and F9 open the panel
    QToolButton *SpeedButton4; // "Обновить"
    QLineEdit *findchar;
};
