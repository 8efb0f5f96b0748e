// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "browser/webengine/ExtraViewSleep.h"

#include "browser/webengine/WebEngineBrowser.h"
#include "browser/webengine/WebPage.h"

#include <QApplication>
#include <QEvent>
#include <QWebEngineView>

namespace {

using State = QWebEnginePage::LifecycleState;

} // namespace

ExtraViewSleep::ExtraViewSleep(QObject *parent) : QObject(parent)
{
    m_activationSettle.setSingleShot(true);
    m_activationSettle.setInterval(ActivationSettleMilliseconds);
    connect(&m_activationSettle, &QTimer::timeout, this, &ExtraViewSleep::activationSettled);
}

void ExtraViewSleep::watch(WebEngineBrowser *browser, QWebEngineView *view)
{
    // Not raised until it is shown.
    m_entries.append(Entry{browser, view, nullptr});
    follow(m_entries.last());
    view->installEventFilter(this);
    // A page that finished loading may go to sleep now: the engine's end of the load and the
    // top document's load event come in either order.
    connect(browser, &Browser::documentComplete, this, [this] {
        QMetaObject::invokeMethod(this, &ExtraViewSleep::update, Qt::QueuedConnection);
    });
    connect(browser, &Browser::progressChanged, this, [this](int progress) {
        if (progress < 0)
            QMetaObject::invokeMethod(this, &ExtraViewSleep::update, Qt::QueuedConnection);
    });
    connect(view, &QObject::destroyed, this, [this] {
        QMetaObject::invokeMethod(this, &ExtraViewSleep::update, Qt::QueuedConnection);
    });
}

void ExtraViewSleep::setAwakeWindows(int count)
{
    m_awakeWindows = qMax(1, count);
    update();
}

void ExtraViewSleep::follow(Entry &entry)
{
    QWidget *window = entry.view->window();
    if (entry.window == window)
        return;
    if (entry.window && entry.window != entry.view)
        entry.window->removeEventFilter(this);
    entry.window = window;
    if (window != entry.view)
        window->installEventFilter(this);
}

bool ExtraViewSleep::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Hide && type != QEvent::WindowActivate &&
        type != QEvent::WindowStateChange && type != QEvent::ParentChange)
        return false;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        Entry &entry = m_entries[i];
        if (!entry.view || (watched != entry.view && watched != entry.window))
            continue;
        if (type == QEvent::ParentChange) {
            follow(entry);
        } else if (type == QEvent::Show && entry.shownOnce) {
            // Shown again, back from the tray, say. The engine wakes a page as its view shows:
            // the view of a page that sleeps on does not hear of it, and the player's activation
            // wakes the page.
            const bool sleepsOn = !inUse(entry, i) && entry.browser &&
                                  entry.browser->page()->lifecycleState() != State::Active;
            shownAgain(i);
            return watched == entry.view && sleepsOn;
        } else if (type == QEvent::WindowActivate) {
            m_activationSettle.start();
            return false;
        } else if (type == QEvent::Show ||
                   (type == QEvent::WindowStateChange && !entry.window->isMinimized())) {
            // Newer than any activation still settling: that one must not rank above it.
            m_activationSettle.stop();
            raised(i);
            return false; // one window raised at a time: the rest follows in update()
        }
    }
    if (type == QEvent::Hide || type == QEvent::WindowStateChange)
        update();
    return false;
}

void ExtraViewSleep::raised(qsizetype index)
{
    m_entries[index].shownOnce = true;
    m_entries.move(index, 0);
    wake(m_entries.first());
    update();
}

void ExtraViewSleep::activationSettled()
{
    // A window minimised or hidden since is not in front, whatever the platform still calls
    // active.
    const QWidget *active = QApplication::activeWindow();
    if (!active || active->isMinimized() || !active->isVisible())
        return;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (active && m_entries[i].window == active && m_entries[i].view) {
            raised(i);
            return;
        }
    }
}

void ExtraViewSleep::shownAgain(qsizetype index)
{
    // Its page wakes only when it is in use still; one out of use sleeps on, and wakes when the
    // player activates its window.
    if (inUse(m_entries[index], index))
        wake(m_entries[index]);
    update();
}

bool ExtraViewSleep::inUse(const Entry &entry, qsizetype rank) const
{
    return entry.window && (rank < m_awakeWindows || entry.window->isActiveWindow());
}

bool ExtraViewSleep::onScreen(const Entry &entry)
{
    return entry.window && !entry.window->isMinimized() && entry.view->isVisible();
}

void ExtraViewSleep::update()
{
    m_entries.removeIf([](const Entry &entry) { return !entry.view || !entry.browser; });
    for (qsizetype rank = 0; rank < m_entries.size(); ++rank) {
        const Entry &entry = m_entries[rank];
        WebPage *page = entry.browser->page();
        if (inUse(entry, rank)) {
            // Minimised or hidden, it keeps its page, spared the painting.
            if (!onScreen(entry) && page->isVisible())
                page->setVisible(false);
            continue;
        }
        // A page still loading would wake on a page it never finished, or on none, and its
        // window would miss the rest of the load's events; hidden, it is spared the painting.
        if (entry.browser->settled())
            sleep(entry);
        else
            page->setVisible(false);
    }
}

void ExtraViewSleep::sleep(const Entry &entry) const
{
    WebPage *page = entry.browser->page();
    if (page->lifecycleState() != State::Active)
        return;
    // The engine keeps a visible page awake.
    page->setVisible(false);
    // A discarded page wakes by loading again, which would lose the player's edits; frozen, it
    // keeps them, and runs none of its scripts, as a discarded page runs none.
    page->setLifecycleState(m_sleepState == State::Discarded && entry.browser->fieldsEdited()
                                ? State::Frozen
                                : m_sleepState);
}

void ExtraViewSleep::wake(const Entry &entry)
{
    WebPage *page = entry.browser->page();
    if (page->lifecycleState() != State::Active)
        page->setLifecycleState(State::Active);
    if (onScreen(entry))
        page->setVisible(true);
}
