// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWebEnginePage>

class WebEngineBrowser;

// The engine's page of one WebEngineBrowser: hands navigation requests and new-window
// requests to it, the page's own dialogs to the program's PageDialogs (the engine never shows
// its own), and keeps page script messages off the console.
class WebPage : public QWebEnginePage {
    Q_OBJECT

public:
    WebPage(QWebEngineProfile *profile, WebEngineBrowser *owner);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType type) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                  int line, const QString &source) override;
    void javaScriptAlert(const QUrl &securityOrigin, const QString &text) override;
    bool javaScriptConfirm(const QUrl &securityOrigin, const QString &text) override;
    bool javaScriptPrompt(const QUrl &securityOrigin, const QString &text, const QString &value,
                          QString *result) override;

private:
    // The window showing this page; none for a hidden browser.
    QWidget *window() const;

    WebEngineBrowser *m_owner;
};
