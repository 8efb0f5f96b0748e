// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// The toolbar "toolbar" under the menu: the buttons of the main commands, which the main window
// adds from its table of commands, and the character search box "nickSearch".
class MainToolbar : public QWidget {
    Q_OBJECT

public:
    explicit MainToolbar(QWidget *parent);

    // A button in the next of the designed places, left to right.
    QToolButton *addButton(const QString &name, const QString &caption);
    // Keeps the search box at the window's right edge, never left of x = 400.
    void placeNickSearch(int windowWidth);
    // Where a menu pops up under the button `name`, in global coordinates.
    QPoint menuPositionBelow(const QString &name) const;
    // A key in the search box: Enter asks for the nick's information, Shift+Enter for its
    // analysis. The text stays in the box.
    void nickSearchKeyDown(int key, Qt::KeyboardModifiers modifiers);

Q_SIGNALS:
    void infoRequested(const QString &nick);
    void analysisRequested(const QString &nick);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QToolButton *> m_buttons;
    QLineEdit *m_nickSearch;
};
