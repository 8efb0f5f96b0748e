// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "browser/Browser.h"

#include <QObject>
#include <QStringList>

#include <functional>

// The navigation events of one browser in the order they came, as "kind url" lines, with an
// optional rule that cancels navigations.
class BrowserEvents : public QObject {
public:
    explicit BrowserEvents(Browser *browser);

    void cancelWhen(std::function<bool(const QString &url)> rule) { m_cancel = std::move(rule); }

    const QStringList &lines() const { return m_lines; }
    // Position of the first line "kind url", -1 if none.
    int indexOf(const QString &kind, const QString &url) const;
    // The first url of an event of `kind` that starts with `prefix`; empty if none.
    QString firstUrl(const QString &kind, const QString &prefix) const;
    bool has(const QString &kind, const QString &url) const { return indexOf(kind, url) >= 0; }
    int progressDone() const { return m_progressDone; }
    const QStringList &titles() const { return m_titles; }

private:
    QStringList m_lines;
    QStringList m_titles;
    std::function<bool(const QString &)> m_cancel;
    int m_progressDone = 0;
};
