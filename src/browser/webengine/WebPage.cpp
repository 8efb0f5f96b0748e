// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "browser/webengine/WebPage.h"

#include "browser/PageDialogs.h"
#include "browser/webengine/WebEngineBrowser.h"

#include <QWebEngineView>

WebPage::WebPage(QWebEngineProfile *profile, WebEngineBrowser *owner)
    : QWebEnginePage(profile, owner), m_owner(owner)
{}

bool WebPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    using Arrival = FormDocuments::Arrival;
    const Arrival arrival = type == NavigationTypeFormSubmitted ? Arrival::ByForm
                            : type == NavigationTypeReload || type == NavigationTypeBackForward
                                ? Arrival::Again
                                : Arrival::Otherwise;
    return m_owner->acceptNavigation(url, isMainFrame, arrival);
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

QWidget *WebPage::window() const
{
    const QWebEngineView *view = QWebEngineView::forPage(this);
    return view ? view->window() : nullptr;
}

void WebPage::javaScriptAlert(const QUrl &securityOrigin, const QString &text)
{
    if (PageDialogs *dialogs = m_owner->pageDialogs())
        dialogs->alert(window(), securityOrigin.host(), text);
}

bool WebPage::javaScriptConfirm(const QUrl &securityOrigin, const QString &text)
{
    PageDialogs *dialogs = m_owner->pageDialogs();
    return dialogs && dialogs->confirm(window(), securityOrigin.host(), text);
}

bool WebPage::javaScriptPrompt(const QUrl &securityOrigin, const QString &text,
                               const QString &value, QString *result)
{
    PageDialogs *dialogs = m_owner->pageDialogs();
    const std::optional<QString> given =
        dialogs ? dialogs->prompt(window(), securityOrigin.host(), text, value) : std::nullopt;
    if (given)
        *result = *given;
    return given.has_value();
}
