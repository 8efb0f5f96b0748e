// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "extrawindows/BrowsingHistory.h"

#include <QWidget>

class Browser;
class InfoPageCommands;
class QAction;
class QLineEdit;
class QMenu;
class QToolButton;
class StatusLine;
struct ExtraWindowContext;
struct NewWindowRequest;

// An extra browser window: back, forward, stop, refresh, an address box, a status line and a
// progress bar around a browser, and in its toolbar the commands of a character's information
// page (InfoPageCommands). Its signals tell whoever keeps its entry on the window bar what
// happens to it; it deletes itself when closed.
class ExtraBrowserWindow : public QWidget {
    Q_OBJECT

public:
    ExtraBrowserWindow(int number, const ExtraWindowContext &context);
    ~ExtraBrowserWindow() override;

    // The window's number on the bar.
    int number() const { return m_number; }
    Browser *browser() const { return m_browser; }
    const BrowsingHistory &history() const { return m_history; }
    InfoPageCommands *infoPageCommands() const { return m_infoPage; }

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

Q_SIGNALS:
    // The window took its page's `title`.
    void pageTitleChanged(int number, const QString &title);
    // A page asked for a new window; whoever opens one sets the request's target.
    void popupRequested(NewWindowRequest *request);
    // The window became the active one.
    void activated();
    // Closed, or torn down without closing; said once.
    void closed(int number);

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
    void browserProgressChange(int progress, int max);
    void updateActions();

    int m_number;
    bool m_closed = false;
    const ExtraWindowContext &m_context;
    Browser *m_browser = nullptr;
    QWidget *m_view = nullptr;
    BrowsingHistory m_history;
    QString m_shownTopAddress;
    QString m_shownAddress;     // what the address box shows, as the page has it
    QString m_shownAddressText; // and as the box shows it, decoded

    QWidget *m_toolbar = nullptr;
    QToolButton *m_back = nullptr;
    QToolButton *m_forward = nullptr;
    QToolButton *m_stop = nullptr;
    QToolButton *m_refresh = nullptr;
    QLineEdit *m_address = nullptr;
    InfoPageCommands *m_infoPage = nullptr;
    QToolButton *m_returnButton = nullptr;
    StatusLine *m_statusLine = nullptr;
    QAction *m_backAction = nullptr;
    QAction *m_forwardAction = nullptr;
    QAction *m_stopAction = nullptr;
    QAction *m_refreshAction = nullptr;
};
