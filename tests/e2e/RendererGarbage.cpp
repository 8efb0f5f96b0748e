// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RendererGarbage.h"

#include <QApplication>
#include <QSet>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

void RendererGarbage::collect()
{
    QSet<QWebEnginePage *> pages;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        for (QWebEnginePage *page : window->findChildren<QWebEnginePage *>())
            pages.insert(page);
    }
    for (QWebEnginePage *page : qApp->findChildren<QWebEnginePage *>())
        pages.insert(page);

    QSet<qint64> asked;
    for (QWebEnginePage *page : std::as_const(pages)) {
        // A page with no renderer (never loaded, discarded) or a frozen one runs no script.
        const qint64 renderer = page->renderProcessPid();
        if (renderer == 0 || asked.contains(renderer) ||
            page->lifecycleState() != QWebEnginePage::LifecycleState::Active)
            continue;
        asked.insert(renderer);
        page->runJavaScript(u"typeof gc === 'function' && gc()"_s, QWebEngineScript::MainWorld);
    }
}
