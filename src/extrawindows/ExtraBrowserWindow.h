// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "extrawindows/BrowsingHistory.h"
#include "quickmagic/MagicTable.h"

#include <QWidget>

class Browser;
class ExtraWindows;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QToolButton;
struct ExtraWindowContext;
struct NewWindowRequest;

// An extra browser window: back, forward, stop, refresh, an address box, a status line and a
// progress bar around a browser. On a character's information page it also offers "Магия"
// (use a quick magic on the character, through the game view) and "inf" (full information,
// finished fights, fight analysis). Opened by ExtraWindows, which keeps its entry on the bar;
// it deletes itself when closed.
class ExtraBrowserWindow : public QWidget {
    Q_OBJECT

public:
    ExtraBrowserWindow(int slot, ExtraWindows &windows, const ExtraWindowContext &context);
    ~ExtraBrowserWindow() override;

    // The window's slot on the bar.
    int slot() const { return m_slot; }
    Browser *browser() const { return m_browser; }
    const BrowsingHistory &history() const { return m_history; }
    QString targetNick() const { return m_targetNick; }
    QMenu *magicMenu() const { return m_magicMenu; }
    QMenu *infoMenu() const { return m_infoMenu; }
    // Where the menus pop up: under the "Магия" and "inf" buttons.
    QPoint magicMenuPosition() const { return pos() + QPoint(653, 60); }
    QPoint infoMenuPosition() const { return pos() + QPoint(595, 60); }

    // The window closes without telling the bar: the bar is going away itself.
    void detach() { m_windows = nullptr; }

    // Toolbar and menu commands.
    void goBack();
    void goForward();
    // Enter in the address box: opens the address the player typed there; left as shown, the
    // page's own address, exactly (the box shows it decoded for reading).
    void openTypedAddress();
    // "Обновить" and F5: the engine reloads the page, unless the player typed another address.
    void refreshPage();
    void stopLoading();
    void returnToMainClick();
    void magicClick();
    void infoClick();
    void attackClick();
    void fullInfoClick();
    void finishedFightsClick();
    void fightAnalysisClick();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void connectBrowser();
    void layoutControls();

    void browserBeforeNavigate(const QString &url, bool *cancel);
    void browserTitleChange(const QString &title);
    void showTopAddress();
    // Shows `url` in the address box, decoded for reading.
    void showAddress(const QString &url);
    // Whether the box holds what the player typed rather than the page's address.
    bool addressEdited() const;
    void browserNewWindow(NewWindowRequest *request);
    void browserProgressChange(int progress, int max);
    void updateActions();
    void addMagicItem(const MagicRow &row);
    void magicItemClick(const MagicRow &row);
    // Asks `question` without waiting for the answer; `accepted` runs on OK.
    void confirm(const QString &question, std::function<void()> accepted);
    // The finished fights of `nick`, from this page's body.
    void openFinishedFights(const QString &nick, const QString &bodyHtml);
    bool showsInfoPage() const;

    int m_slot;
    ExtraWindows *m_windows;
    const ExtraWindowContext &m_context;
    Browser *m_browser = nullptr;
    QWidget *m_view = nullptr;
    BrowsingHistory m_history;
    QString m_targetNick;
    QString m_shownTopAddress;
    QString m_shownAddress;     // what the address box shows, as the page has it
    QString m_shownAddressText; // and as the box shows it, decoded

    QWidget *m_toolbar = nullptr;
    QToolButton *m_back = nullptr;
    QToolButton *m_forward = nullptr;
    QToolButton *m_stop = nullptr;
    QToolButton *m_refresh = nullptr;
    QLineEdit *m_address = nullptr;
    QToolButton *m_infoButton = nullptr;
    QToolButton *m_magicButton = nullptr;
    QToolButton *m_returnButton = nullptr;
    QWidget *m_statusLine = nullptr;
    QLabel *m_statusText = nullptr;
    QProgressBar *m_progress = nullptr;
    QAction *m_backAction = nullptr;
    QAction *m_forwardAction = nullptr;
    QAction *m_stopAction = nullptr;
    QAction *m_refreshAction = nullptr;
    QMenu *m_magicMenu = nullptr;
    QMenu *m_infoMenu = nullptr;
};
