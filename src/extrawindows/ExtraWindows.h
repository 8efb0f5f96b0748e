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

    // The openers. Each gives the new window, or none when all slots are taken.
    ExtraBrowserWindow *openNewWindow();
    ExtraBrowserWindow *openUrlWindow(const QUrl &address);
    // Answers a page's request for a new window: the page opens in the new window's browser.
    ExtraBrowserWindow *openPopupWindow(NewWindowRequest *request);
    ExtraBrowserWindow *openAnalysisWindow(const QString &nick);
    ExtraBrowserWindow *openInfoWindow(const QString &nick);
    // One analysis window for each nick the text writes in square brackets, in their order.
    void analyzeBracketedNicks(const QString &text);

    // From the windows.
    void setWindowEntryTitle(int slot, const QString &title);
    void removeWindowEntry(int slot);
    void setActiveExtraWindow(QWidget *window) { m_activeExtraWindow = window; }

    // The extra window activated most recently; none once the main window was activated.
    QWidget *activeExtraWindow() const { return m_activeExtraWindow; }
    // Closes every window, slot 1 first, each the ordinary way.
    void closeAll();

    const WindowTable &table() const { return m_table; }
    // The window of a slot in use; none otherwise.
    ExtraBrowserWindow *window(int slot) const;

    // The entries' commands: bring the window up; "Закрыть".
    void entryClick(int slot);
    void closeEntryClick(int slot);
    void scrollLeftClick();
    void scrollRightClick();

Q_SIGNALS:
    // A page asked for a new window while all slots were taken; the request was dropped.
    void popupDropped();

private:
    // Steps shared by the openers: slot, window, pictures, entry with caption and hint.
    ExtraBrowserWindow *open(const QString &caption, const QString &hint,
                             NewWindowRequest *request = nullptr);
    void entryRightClick(int slot, const QPoint &globalPos);
    void showStrip();

    ExtraWindowContext m_context;
    WindowBar &m_windowBar;
    WindowTable m_table;
    std::array<QPointer<ExtraBrowserWindow>, WindowTable::SlotCount + 1>
        m_windows; // index 0 unused
    QPointer<QWidget> m_activeExtraWindow;
};
