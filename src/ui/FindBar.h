// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFrame>

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;

// The find bar "findBar" of a browser window: the text to find in the page, "Учитывать
// регистр", where the current match stands ("3 из 17", or "Не найдено"), and buttons for the
// previous and next match. It only asks; its window runs the search in its page and shows the
// answer with showMatches(). The text is searched as it changes, however it changed; Enter
// goes to the next match, Shift+Enter to the previous one, Esc closes the bar.
class FindBar : public QFrame {
    Q_OBJECT

public:
    static constexpr int Height = 26;

    explicit FindBar(QWidget *parent);

    // Shows the bar with the focus in its text, all of it selected for a new one.
    void open();
    // Hides the bar; the page keeps its last match selected.
    void close();

    QString text() const;
    bool caseSensitive() const;

    // Asks for the next or the previous match of the text; nothing while it is empty.
    void findNext();
    void findPrevious();

    // The page's answer: match `active` (from 1) of `total`; no match at all when `total` is 0.
    void showMatches(int active, int total);

Q_SIGNALS:
    // Search the page for `text` from the current match on, backwards if asked. An empty text
    // asks to clear the page's marks.
    void findRequested(const QString &text, bool caseSensitive, bool backward);
    // The bar was closed: the page stops finding and keeps its selection.
    void closed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void textChanged();

    QLineEdit *m_text;
    QCheckBox *m_caseSensitive;
    QLabel *m_matches;
    QToolButton *m_previous;
    QToolButton *m_next;
    QToolButton *m_close;
};
