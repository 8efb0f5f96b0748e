// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BrowserEvents.h"

using namespace Qt::Literals::StringLiterals;

BrowserEvents::BrowserEvents(Browser *browser)
{
    connect(browser, &Browser::beforeNavigate, this, [this](const QString &url, bool *cancel) {
        m_lines.append(u"before "_s + url);
        if (m_cancel && m_cancel(url))
            *cancel = true;
    });
    connect(browser, &Browser::navigateComplete, this,
            [this](const QString &url) { m_lines.append(u"committed "_s + url); });
    connect(browser, &Browser::documentComplete, this,
            [this](const QString &url) { m_lines.append(u"complete "_s + url); });
    connect(browser, &Browser::titleChanged, this,
            [this](const QString &title) { m_titles.append(title); });
    connect(browser, &Browser::progressChanged, this, [this](int progress, int) {
        if (progress == -1)
            ++m_progressDone;
    });
}

int BrowserEvents::indexOf(const QString &kind, const QString &url) const
{
    return m_lines.indexOf(kind + u' ' + url);
}

QString BrowserEvents::firstUrl(const QString &kind, const QString &prefix) const
{
    const QString start = kind + u' ' + prefix;
    for (const QString &line : m_lines) {
        if (line.startsWith(start))
            return line.mid(kind.size() + 1);
    }
    return {};
}
