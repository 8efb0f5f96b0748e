// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/ExtraWindows.h"

#include "browser/Browser.h"
#include "browser/GameEndpoints.h"
#include "browser/GameSession.h"
#include "config/TOptions.h"
#include "windows/BracketedNicks.h"
#include "windows/InfoTitle.h"
#include "windows/Tw2.h"
#include "windows/WindowBarPanel.h"
#include "windows/WindowEntry.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kNewWindow = u"nw"_s;
const QString kAnalysis = u" - анализ"_s;

} // namespace

ExtraWindows::ExtraWindows(ExtraWindowContext context, WindowBarPanel &bar, QObject *parent)
    : QObject(parent), m_context(std::move(context)), m_bar(bar)
{
    connect(&bar, &WindowBarPanel::SpeedButton6Clicked, this, &ExtraWindows::SpeedButton6Click);
    connect(&bar, &WindowBarPanel::Label34Clicked, this, &ExtraWindows::Label34Click);
    connect(&bar, &WindowBarPanel::Label35Clicked, this, &ExtraWindows::Label35Click);
    connect(&bar, &WindowBarPanel::entryClicked, this, &ExtraWindows::oc);
    connect(&bar, &WindowBarPanel::entryMenuRequested, this, &ExtraWindows::md);
    connect(&bar, &WindowBarPanel::closeRequested, this, &ExtraWindows::N14Click);
}

ExtraWindows::~ExtraWindows()
{
    // Windows still open when the bar goes (a window torn down without closing) go with it.
    for (QPointer<Tw2> &window : m_windows) {
        if (window) {
            window->detach();
            delete window;
        }
    }
}

Tw2 *ExtraWindows::open(const QString &caption, const QString &hint, NewWindowRequest *request)
{
    const int slot = m_table.freeSlot();
    if (slot == 0)
        return nullptr;
    auto *window = new Tw2(slot, *this, m_context);
    m_windows[slot] = window;
    window->browser()->setPicturesEnabled(!m_context.options.PicturesOff);
    if (request)
        request->target = window->browser();
    window->show();
    WindowEntry *entry = m_bar.addEntry(slot, m_table.addEntry(slot));
    entry->setCaption(caption);
    entry->setHint(hint);
    return window;
}

Tw2 *ExtraWindows::SpeedButton6Click()
{
    return open(kNewWindow, QString());
}

Tw2 *ExtraWindows::OpenUrlWindow(const QUrl &address)
{
    Tw2 *window = open(kNewWindow, kNewWindow);
    if (window)
        window->browser()->navigate(address);
    return window;
}

Tw2 *ExtraWindows::OpenPopupWindow(NewWindowRequest *request)
{
    Tw2 *window = open(kNewWindow, QString(), request);
    if (!window)
        Q_EMIT popupDropped();
    return window;
}

Tw2 *ExtraWindows::OpenAnalysisWindow(const QString &nick)
{
    Tw2 *window = open(nick + kAnalysis, nick + kAnalysis);
    const QUrl address = m_context.endpoints.analysisUrl(nick);
    if (window && address.isValid())
        window->browser()->navigate(address);
    return window;
}

Tw2 *ExtraWindows::OpenInfoWindow(const QString &nick)
{
    Tw2 *window = open(kNewWindow, QString());
    if (!window)
        return nullptr;
    GameSession &session = m_context.session;
    if (session.cityServer().isEmpty())
        session.setCityServer(m_context.endpoints.defaultCityServer());
    window->browser()->navigate(m_context.endpoints.infoUrl(session.cityServer(), nick));
    return window;
}

void ExtraWindows::AnalyzeBracketedNicks(const QString &text)
{
    for (const QString &nick : BracketedNicks::find(text))
        OpenAnalysisWindow(nick);
}

void ExtraWindows::SetWindowEntryTitle(int slot, const QString &title)
{
    WindowEntry *entry = m_bar.entry(slot);
    if (!entry || entry->text().contains(kAnalysis))
        return; // an analysis window keeps its nick
    const QString text = InfoTitle::entryText(title);
    entry->setCaption(text);
    entry->setHint(text);
}

void ExtraWindows::RemoveWindowEntry(int slot)
{
    if (!m_table.inUse(slot))
        return;
    m_table.removeEntry(slot);
    m_bar.removeEntry(slot);
    for (int other : m_table.slotsInUse())
        m_bar.moveEntry(other, m_table.entryLeft(other));
    showStrip();
}

void ExtraWindows::closeAll()
{
    for (int slot = 1; slot <= WindowTable::SlotCount; ++slot) {
        if (m_table.inUse(slot) && m_windows[slot])
            m_windows[slot]->close();
    }
}

Tw2 *ExtraWindows::window(int slot) const
{
    return m_table.inUse(slot) ? m_windows[slot].data() : nullptr;
}

void ExtraWindows::oc(int slot)
{
    Tw2 *shown = window(slot);
    if (!shown)
        return;
    shown->setWindowState(shown->windowState() & ~Qt::WindowMinimized);
    shown->show();
    shown->raise();
    shown->activateWindow();
}

void ExtraWindows::md(int slot, const QPoint &globalPos)
{
    m_bar.popupEntryMenu(slot, globalPos);
}

void ExtraWindows::N14Click(int slot)
{
    if (Tw2 *shown = window(slot))
        shown->close();
}

void ExtraWindows::Label34Click()
{
    if (m_table.scrollLeft())
        showStrip();
}

void ExtraWindows::Label35Click()
{
    if (m_table.scrollRight())
        showStrip();
}

void ExtraWindows::showStrip()
{
    m_bar.setStripLeft(m_table.stripLeft());
}
