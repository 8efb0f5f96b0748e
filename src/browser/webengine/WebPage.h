// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWebEnginePage>

class WebEngineBrowser;

// The engine's page of one WebEngineBrowser: hands navigation requests and new-window
// requests to it, and keeps page script messages off the console.
class WebPage : public QWebEnginePage {
    Q_OBJECT

public:
    WebPage(QWebEngineProfile *profile, WebEngineBrowser *owner);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType type) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                  int line, const QString &source) override;

private:
    WebEngineBrowser *m_owner;
};
