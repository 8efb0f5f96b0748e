// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWebEnginePage>

class QWebEngineView;
class WebEngineBrowser;

// Lets the pages of extra windows sleep while their windows are out of use, since two hundred
// of them awake would take gigabytes. A window is in use while it is among the most recently
// raised (first shown, activated, restored from minimised) or while it is the active window:
// minimised or hidden (the program hides them all when it goes to the tray), it keeps its page,
// only hidden from painting. A window shown again after it was hidden keeps its place among the
// others, and an activation counts once the activations have settled, for the window then
// active: coming back from the tray, where each window is shown and may pass through being
// active, raises only the one left in front, and wakes no page that slept.
// A page out of use is hidden at once and sleeps only once its load has finished, so that it
// always wakes on the page it finished and its window misses no load event. A page whose form
// fields the player has edited sleeps frozen, never discarded: a discarded page wakes by
// loading again, and what the player typed would be lost.
class ExtraViewSleep : public QObject {
    Q_OBJECT

public:
    // How long activations must rest before the active window counts as raised.
    static constexpr int ActivationSettleMilliseconds = 150;

    explicit ExtraViewSleep(QObject *parent = nullptr);

    // Watches the windows of `view`, which shows `browser`'s page.
    void watch(WebEngineBrowser *browser, QWebEngineView *view);

    // How many of the most recently raised windows stay awake.
    void setAwakeWindows(int count);
    int awakeWindows() const { return m_awakeWindows; }

    // Where a sleeping page goes: Discarded frees its renderer's memory, Frozen keeps it.
    void setSleepState(QWebEnginePage::LifecycleState state) { m_sleepState = state; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Entry {
        QPointer<WebEngineBrowser> browser;
        QPointer<QWebEngineView> view;
        QPointer<QWidget> window; // the view's top-level window, whose events we follow
        bool shownOnce = false;   // its first showing raised it
    };

    void follow(Entry &entry);
    void raised(qsizetype index);
    void shownAgain(qsizetype index);
    void activationSettled();
    void update();
    bool inUse(const Entry &entry, qsizetype rank) const;
    static bool onScreen(const Entry &entry);
    void sleep(const Entry &entry) const;
    static void wake(const Entry &entry);

    QList<Entry> m_entries; // the most recently raised first
    QTimer m_activationSettle;
    int m_awakeWindows = 10;
    QWebEnginePage::LifecycleState m_sleepState = QWebEnginePage::LifecycleState::Discarded;
};
