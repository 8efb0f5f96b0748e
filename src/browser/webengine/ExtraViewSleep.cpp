// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "browser/webengine/ExtraViewSleep.h"

#include "browser/webengine/WebEngineBrowser.h"
#include "browser/webengine/WebPage.h"

#include <QEvent>
#include <QWebEngineScript>
#include <QWebEngineView>

using namespace Qt::Literals::StringLiterals;

namespace {

using State = QWebEnginePage::LifecycleState;

// The frame script (js/frame-events.js) marks the top document on the player's first edit.
const QString kEditedQuery = u"window.__vatrelEdited === true"_s;

} // namespace

ExtraViewSleep::ExtraViewSleep(QObject *parent) : QObject(parent) {}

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
        } else if (type == QEvent::Show || type == QEvent::WindowActivate ||
                   (type == QEvent::WindowStateChange && !entry.window->isMinimized())) {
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
    m_entries.move(index, 0);
    wake(m_entries.first());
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
        Entry &entry = m_entries[rank];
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

void ExtraViewSleep::sleep(Entry &entry)
{
    WebPage *page = entry.browser->page();
    if (page->lifecycleState() != State::Active || entry.askingEdited)
        return;
    // The engine keeps a visible page awake.
    page->setVisible(false);
    if (m_sleepState != State::Discarded) {
        page->setLifecycleState(m_sleepState);
        return;
    }
    // Asked now rather than told at every edit: only a page about to be discarded needs the
    // answer. The answer may come while the page is being torn down, so it is taken up from
    // the event loop, where a browser that went is seen gone.
    entry.askingEdited = true;
    page->runJavaScript(kEditedQuery, QWebEngineScript::ApplicationWorld,
                        [self = QPointer(this), browser = entry.browser](const QVariant &answer) {
                            if (!self)
                                return;
                            QMetaObject::invokeMethod(
                                self,
                                [self, browser, edited = answer.toBool()] {
                                    if (self && browser)
                                        self->answerEdited(browser, edited);
                                },
                                Qt::QueuedConnection);
                        });
}

void ExtraViewSleep::answerEdited(const WebEngineBrowser *browser, bool edited)
{
    for (qsizetype rank = 0; rank < m_entries.size(); ++rank) {
        Entry &entry = m_entries[rank];
        if (entry.browser != browser)
            continue;
        entry.askingEdited = false;
        WebPage *page = entry.browser->page();
        // Raised or loading again meanwhile: it is update()'s to decide once more.
        if (!entry.view || inUse(entry, rank) || !entry.browser->settled() ||
            page->lifecycleState() != State::Active)
            return;
        page->setVisible(false);
        // Frozen keeps the page whole, the typed text with it, and runs none of its scripts,
        // as a discarded page runs none.
        page->setLifecycleState(edited ? State::Frozen : State::Discarded);
        return;
    }
}

void ExtraViewSleep::wake(const Entry &entry)
{
    WebPage *page = entry.browser->page();
    if (page->lifecycleState() != State::Active)
        page->setLifecycleState(State::Active);
    if (onScreen(entry))
        page->setVisible(true);
}
