// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// The toolbar "toolbar" under the menu: the buttons of the main commands and the character search
// box "nickSearch". The main window connects the buttons' signals to its commands.
class MainToolbar : public QWidget {
    Q_OBJECT

public:
    explicit MainToolbar(QWidget *parent);

    // Keeps the search box at the window's right edge, never left of x = 400.
    void placeNickSearch(int windowWidth);
    // Where the menu of "Комплекты" pops up: under its button, in global coordinates.
    QPoint setsMenuPosition() const;
    // A key in the search box: Enter asks for the nick's information, Shift+Enter for its
    // analysis. The text stays in the box.
    void nickSearchKeyDown(int key, Qt::KeyboardModifiers modifiers);

Q_SIGNALS:
    void chatClicked();    // "ЧатМастер"
    void friendsClicked(); // "Знакомые"
    void toolsClicked();   // "Полезности"
    void setsClicked();    // "Комплекты"
    void autodocClicked(); // "Автодок", not shown: the menu entry and F9 open the panel
    void reloadClicked();  // "Обновить"
    void infoRequested(const QString &nick);
    void analysisRequested(const QString &nick);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QToolButton *m_sets;
    QLineEdit *m_nickSearch;
};
