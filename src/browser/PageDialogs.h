// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <optional>

class QWidget;

// How the program answers a page's own dialogs (alert, confirm, prompt): the browser asks, the
// program decides what to show. Each call returns once the answer is known; the page waits for
// it. `window` is the window that shows the page, or none for a hidden browser; `host` is the
// host of the page that asks; `text` is the page's, to be shown as written.
class PageDialogs {
public:
    virtual ~PageDialogs() = default;

    virtual void alert(QWidget *window, const QString &host, const QString &text) = 0;
    // True for yes.
    virtual bool confirm(QWidget *window, const QString &host, const QString &text) = 0;
    // The text given, or none when the question was cancelled.
    virtual std::optional<QString> prompt(QWidget *window, const QString &host, const QString &text,
                                          const QString &value) = 0;
};
