// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "browser/webengine/WebPage.h"

#include "browser/webengine/WebEngineBrowser.h"

WebPage::WebPage(QWebEngineProfile *profile, WebEngineBrowser *owner)
    : QWebEnginePage(profile, owner), m_owner(owner)
{}

bool WebPage::acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame)
{
    return m_owner->acceptNavigation(url, isMainFrame);
}

QWebEnginePage *WebPage::createWindow(WebWindowType)
{
    return m_owner->pageForNewWindow();
}

void WebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int,
                                       const QString &)
{
    // The game's pages log freely; the program writes no log.
}
