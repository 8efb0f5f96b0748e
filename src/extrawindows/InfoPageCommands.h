// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "quickmagic/MagicTable.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <QUrl>

#include <functional>

class Browser;
class QMenu;
class QToolButton;
class QWidget;
struct ExtraWindowContext;

// What an extra window offers on a character's information page: "Магия" (a quick magic on the
// character, or an attack, sent through the game view after a question) and "inf" (full
// information, finished fights, fight analysis, each in another extra window). Its two buttons
// sit in the window's toolbar and show only while the page is an information page.
class InfoPageCommands : public QObject {
    Q_OBJECT

public:
    // The buttons go into `toolbar`; the menus and the questions belong to `window`, whose
    // browser `browser` shows the page.
    InfoPageCommands(QWidget &window, QWidget &toolbar, Browser &browser,
                     const ExtraWindowContext &context);

    // The window took the page's `title`: the character, and whether the buttons show.
    void followTitle(const QString &title);

    QString targetNick() const { return m_targetNick; }
    QMenu *magicMenu() const { return m_magicMenu; }
    QMenu *infoMenu() const { return m_infoMenu; }
    // Where the menus pop up: under the "Магия" and "inf" buttons.
    QPoint magicMenuPosition() const;
    QPoint infoMenuPosition() const;

    void magicClick();
    void infoClick();
    void attackClick();
    void fullInfoClick();
    void finishedFightsClick();
    void fightAnalysisClick();

Q_SIGNALS:
    // Another extra window is wanted: on `address`; on the fight analysis of `nick`.
    void urlWindowRequested(const QUrl &address);
    void analysisWindowRequested(const QString &nick);

private:
    void addMagicItem(const MagicRow &row);
    void magicItemClick(const MagicRow &row);
    // Asks `question` without waiting for the answer; `accepted` runs on OK.
    void confirm(const QString &question, std::function<void()> accepted);
    // The finished fights of `nick`, from this page's body.
    void openFinishedFights(const QString &nick, const QString &bodyHtml);
    bool showsInfoPage() const;

    QWidget &m_window;
    Browser &m_browser;
    const ExtraWindowContext &m_context;
    QString m_targetNick;
    QToolButton *m_infoButton;
    QToolButton *m_magicButton;
    QMenu *m_magicMenu;
    QMenu *m_infoMenu;
};
