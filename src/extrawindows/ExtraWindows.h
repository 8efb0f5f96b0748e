// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "extrawindows/ExtraWindowContext.h"
#include "extrawindows/WindowTable.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <array>

class ExtraBrowserWindow;
class WindowBar;
struct NewWindowRequest;

// The extra browser windows, up to 200, and their entries on the window bar: the openers, the
// entries' captions, clicks and menu, the scrolling, and which extra window was activated last.
class ExtraWindows : public QObject {
    Q_OBJECT

public:
    ExtraWindows(ExtraWindowContext context, WindowBar &bar, QObject *parent = nullptr);
    ~ExtraWindows() override;

    // The openers. Each gives the new window, or none when all numbers are taken.
    ExtraBrowserWindow *openNewWindow();
    ExtraBrowserWindow *openUrlWindow(const QUrl &address);
    // Answers a page's request for a new window: the page opens in the new window's browser.
    ExtraBrowserWindow *openPopupWindow(NewWindowRequest *request);
    ExtraBrowserWindow *openAnalysisWindow(const QString &nick);
    ExtraBrowserWindow *openInfoWindow(const QString &nick);
    // One analysis window for each nick the text writes in square brackets, in their order.
    void analyzeBracketedNicks(const QString &text);

    // Set as an extra window is activated; the main window, activated, clears it.
    void setActiveExtraWindow(QWidget *window) { m_activeExtraWindow = window; }

    // The extra window activated most recently; none once the main window was activated.
    QWidget *activeExtraWindow() const { return m_activeExtraWindow; }
    // Closes every window, number 1 first, each the ordinary way.
    void closeAll();

    const WindowTable &table() const { return m_table; }
    // The window of a number in use; none otherwise.
    ExtraBrowserWindow *window(int number) const;

    // The entries' commands: bring the window up; "Закрыть".
    void entryClick(int number);
    void closeEntryClick(int number);
    void scrollLeftClick();
    void scrollRightClick();

Q_SIGNALS:
    // A page asked for a new window while all numbers were taken; the request was dropped.
    void popupDropped();

private:
    // Steps shared by the openers: number, window, pictures, entry with caption and hint.
    ExtraBrowserWindow *open(const QString &caption, const QString &hint,
                             NewWindowRequest *request = nullptr);
    // What the window and its information page's commands tell the bar and ask of it.
    void connectWindow(ExtraBrowserWindow *window);
    // Hears no more from a window whose entry is gone: its number may serve another window.
    void letGo(ExtraBrowserWindow *window);
    void setWindowEntryTitle(int number, const QString &title);
    void removeWindowEntry(int number);
    void entryRightClick(int number, const QPoint &globalPos);
    void showStrip();

    ExtraWindowContext m_context;
    WindowBar &m_windowBar;
    WindowTable m_table;
    std::array<QPointer<ExtraBrowserWindow>, WindowTable::MaxWindows + 1>
        m_windows; // index 0 unused
    QPointer<QWidget> m_activeExtraWindow;
};
