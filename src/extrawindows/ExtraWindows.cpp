// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "extrawindows/ExtraWindows.h"

#include "browser/Browser.h"
#include "extrawindows/BracketedNicks.h"
#include "extrawindows/ExtraBrowserWindow.h"
#include "extrawindows/InfoTitle.h"
#include "extrawindows/WindowBar.h"
#include "extrawindows/WindowEntry.h"
#include "gamesite/GameEndpoints.h"
#include "gamesite/GameSession.h"
#include "settings/OptionsRecord.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kNewWindow = u"nw"_s;
const QString kAnalysis = u" - анализ"_s;

} // namespace

ExtraWindows::ExtraWindows(ExtraWindowContext context, WindowBar &bar, QObject *parent)
    : QObject(parent), m_context(std::move(context)), m_windowBar(bar)
{
    connect(&bar, &WindowBar::newWindowClicked, this, &ExtraWindows::openNewWindow);
    connect(&bar, &WindowBar::scrollLeftClicked, this, &ExtraWindows::scrollLeftClick);
    connect(&bar, &WindowBar::scrollRightClicked, this, &ExtraWindows::scrollRightClick);
    connect(&bar, &WindowBar::entryClicked, this, &ExtraWindows::entryClick);
    connect(&bar, &WindowBar::entryMenuRequested, this, &ExtraWindows::entryRightClick);
    connect(&bar, &WindowBar::closeRequested, this, &ExtraWindows::closeEntryClick);
}

ExtraWindows::~ExtraWindows()
{
    // Windows still open when the bar goes (a window torn down without closing) go with it.
    for (QPointer<ExtraBrowserWindow> &window : m_windows) {
        if (window) {
            window->detach();
            delete window;
        }
    }
}

ExtraBrowserWindow *ExtraWindows::open(const QString &caption, const QString &hint,
                                       NewWindowRequest *request)
{
    const int slot = m_table.freeSlot();
    if (slot == 0)
        return nullptr;
    auto *window = new ExtraBrowserWindow(slot, *this, m_context);
    m_windows[slot] = window;
    window->browser()->setPicturesEnabled(!m_context.options.PicturesOff);
    if (request)
        request->target = window->browser();
    m_context.showWindow(*window);
    WindowEntry *entry = m_windowBar.addEntry(slot, m_table.addEntry(slot));
    entry->setCaption(caption);
    entry->setHint(hint);
    return window;
}

ExtraBrowserWindow *ExtraWindows::openNewWindow()
{
    return open(kNewWindow, QString());
}

ExtraBrowserWindow *ExtraWindows::openUrlWindow(const QUrl &address)
{
    ExtraBrowserWindow *window = open(kNewWindow, kNewWindow);
    if (window)
        window->browser()->navigate(address);
    return window;
}

ExtraBrowserWindow *ExtraWindows::openPopupWindow(NewWindowRequest *request)
{
    ExtraBrowserWindow *window = open(kNewWindow, QString(), request);
    if (!window)
        Q_EMIT popupDropped();
    return window;
}

ExtraBrowserWindow *ExtraWindows::openAnalysisWindow(const QString &nick)
{
    ExtraBrowserWindow *window = open(nick + kAnalysis, nick + kAnalysis);
    const QUrl address = m_context.endpoints.analysisUrl(nick);
    if (window && address.isValid())
        window->browser()->navigate(address);
    return window;
}

ExtraBrowserWindow *ExtraWindows::openInfoWindow(const QString &nick)
{
    ExtraBrowserWindow *window = open(kNewWindow, QString());
    if (!window)
        return nullptr;
    GameSession &session = m_context.session;
    if (session.cityServer().isEmpty())
        session.setCityServer(m_context.endpoints.defaultCityServer());
    window->browser()->navigate(m_context.endpoints.infoUrl(session.cityServer(), nick));
    return window;
}

void ExtraWindows::analyzeBracketedNicks(const QString &text)
{
    for (const QString &nick : BracketedNicks::find(text))
        openAnalysisWindow(nick);
}

void ExtraWindows::setWindowEntryTitle(int slot, const QString &title)
{
    WindowEntry *entry = m_windowBar.entry(slot);
    if (!entry || entry->text().contains(kAnalysis))
        return; // an analysis window keeps its nick
    const QString text = InfoTitle::entryText(title);
    entry->setCaption(text);
    entry->setHint(text);
}

void ExtraWindows::removeWindowEntry(int slot)
{
    if (!m_table.inUse(slot))
        return;
    m_table.removeEntry(slot);
    m_windowBar.removeEntry(slot);
    for (int other : m_table.slotsInUse())
        m_windowBar.moveEntry(other, m_table.entryLeft(other));
    showStrip();
}

void ExtraWindows::closeAll()
{
    for (int slot = 1; slot <= WindowTable::SlotCount; ++slot) {
        if (m_table.inUse(slot) && m_windows[slot])
            m_windows[slot]->close();
    }
}

ExtraBrowserWindow *ExtraWindows::window(int slot) const
{
    return m_table.inUse(slot) ? m_windows[slot].data() : nullptr;
}

void ExtraWindows::entryClick(int slot)
{
    ExtraBrowserWindow *shown = window(slot);
    if (!shown)
        return;
    shown->setWindowState(shown->windowState() & ~Qt::WindowMinimized);
    m_context.showWindow(*shown);
    shown->raise();
    shown->activateWindow();
}

void ExtraWindows::entryRightClick(int slot, const QPoint &globalPos)
{
    m_windowBar.popupEntryMenu(slot, globalPos);
}

void ExtraWindows::closeEntryClick(int slot)
{
    if (ExtraBrowserWindow *shown = window(slot))
        shown->close();
}

void ExtraWindows::scrollLeftClick()
{
    if (m_table.scrollLeft())
        showStrip();
}

void ExtraWindows::scrollRightClick()
{
    if (m_table.scrollRight())
        showStrip();
}

void ExtraWindows::showStrip()
{
    m_windowBar.setStripLeft(m_table.stripLeft());
}
