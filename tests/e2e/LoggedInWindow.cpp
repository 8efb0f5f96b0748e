// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LoggedInWindow.h"

#include "app/MainWindow.h"
#include "browser/Browser.h"
#include "support/EventLoopWait.h"

#include <QAction>
#include <QStringList>

std::unique_ptr<MainWindow> openLoggedIn(const QString &configDir, BrowserFactory &browsers,
                                         const QString &topUrl, int timeoutMs)
{
    auto window = std::make_unique<MainWindow>(configDir, browsers);
    window->show();
    QStringList completed;
    const QMetaObject::Connection watching =
        QObject::connect(window->gameBrowser(), &Browser::documentComplete,
                         [&completed](const QString &url) { completed.append(url); });
    window->findChild<QAction *>(QStringLiteral("loginAction1"))->trigger();
    const bool loaded = waitUntil([&] { return completed.contains(topUrl); }, timeoutMs);
    QObject::disconnect(watching);
    if (!loaded)
        window.reset();
    return window;
}
