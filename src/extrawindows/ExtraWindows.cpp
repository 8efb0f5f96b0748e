// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "extrawindows/ExtraWindows.h"

#include "browser/Browser.h"
#include "extrawindows/BracketedNicks.h"
#include "extrawindows/ExtraBrowserWindow.h"
#include "extrawindows/InfoPageCommands.h"
#include "extrawindows/InfoTitle.h"
#include "extrawindows/WindowBar.h"
#include "extrawindows/WindowEntry.h"
#include "gamesite/GameEndpoints.h"
#include "gamesite/GameSession.h"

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
            letGo(window);
            delete window;
        }
    }
}

ExtraBrowserWindow *ExtraWindows::open(const QString &caption, const QString &hint,
                                       NewWindowRequest *request)
{
    const int number = m_table.freeNumber();
    if (number == 0)
        return nullptr;
    auto *window = new ExtraBrowserWindow(number, m_context);
    m_windows[number] = window;
    connectWindow(window);
    window->browser()->setPicturesEnabled(!m_context.display.picturesOff());
    if (request)
        request->target = window->browser();
    m_context.showWindow(*window);
    WindowEntry *entry = m_windowBar.addEntry(number, m_table.addEntry(number));
    entry->setCaption(caption);
    entry->setHint(hint);
    return window;
}

void ExtraWindows::connectWindow(ExtraBrowserWindow *window)
{
    connect(window, &ExtraBrowserWindow::pageTitleChanged, this,
            &ExtraWindows::setWindowEntryTitle);
    connect(window, &ExtraBrowserWindow::popupRequested, this, &ExtraWindows::openPopupWindow);
    connect(window, &ExtraBrowserWindow::activated, this,
            [this, window] { setActiveExtraWindow(window); });
    connect(window, &ExtraBrowserWindow::closed, this, [this, window](int number) {
        removeWindowEntry(number);
        letGo(window);
    });
    InfoPageCommands *commands = window->infoPageCommands();
    connect(commands, &InfoPageCommands::urlWindowRequested, this, &ExtraWindows::openUrlWindow);
    connect(commands, &InfoPageCommands::analysisWindowRequested, this,
            &ExtraWindows::openAnalysisWindow);
}

void ExtraWindows::letGo(ExtraBrowserWindow *window)
{
    window->disconnect(this);
    window->infoPageCommands()->disconnect(this);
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

void ExtraWindows::setWindowEntryTitle(int number, const QString &title)
{
    WindowEntry *entry = m_windowBar.entry(number);
    if (!entry || entry->text().contains(kAnalysis))
        return; // an analysis window keeps its nick
    const QString text = InfoTitle::entryText(title);
    entry->setCaption(text);
    entry->setHint(text);
}

void ExtraWindows::removeWindowEntry(int number)
{
    if (!m_table.inUse(number))
        return;
    m_table.removeEntry(number);
    m_windowBar.removeEntry(number);
    for (int other : m_table.numbersInUse())
        m_windowBar.moveEntry(other, m_table.entryLeft(other));
    showStrip();
}

void ExtraWindows::closeAll()
{
    for (int number = 1; number <= WindowTable::MaxWindows; ++number) {
        if (m_table.inUse(number) && m_windows[number])
            m_windows[number]->close();
    }
}

ExtraBrowserWindow *ExtraWindows::window(int number) const
{
    return m_table.inUse(number) ? m_windows[number].data() : nullptr;
}

void ExtraWindows::entryClick(int number)
{
    ExtraBrowserWindow *shown = window(number);
    if (!shown)
        return;
    shown->setWindowState(shown->windowState() & ~Qt::WindowMinimized);
    m_context.showWindow(*shown);
    shown->raise();
    shown->activateWindow();
}

void ExtraWindows::entryRightClick(int number, const QPoint &globalPos)
{
    m_windowBar.popupEntryMenu(number, globalPos);
}

void ExtraWindows::closeEntryClick(int number)
{
    if (ExtraBrowserWindow *shown = window(number))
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
