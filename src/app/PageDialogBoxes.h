// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "browser/PageDialogs.h"

#include <QPointer>
#include <QWidget>

#include <functional>

// The program's answer to a page's own dialogs: Russian boxes over the window of the page, the
// page's text as plain text and its host in the title, modal to that window alone so that the
// program's other windows stay usable. While the program waits in the tray nothing is shown,
// for nothing may come up around the restore password: an alert is dropped, a confirm answers
// no and a prompt is cancelled, each noted on stderr.
class PageDialogBoxes : public PageDialogs {
public:
    // `inTray` tells whether the program waits in the tray; `mainWindow` holds the boxes of the
    // hidden browsers' pages, which have no window of their own.
    PageDialogBoxes(std::function<bool()> inTray, QWidget *mainWindow);

    void alert(QWidget *window, const QString &host, const QString &text) override;
    bool confirm(QWidget *window, const QString &host, const QString &text) override;
    std::optional<QString> prompt(QWidget *window, const QString &host, const QString &text,
                                  const QString &value) override;

    // The title of a box that `host` asked for.
    static QString title(const QString &host);

private:
    // False in the tray, where `answer` is given without a box, as stderr says.
    bool mayShow(const QString &host, const QString &answer) const;
    QWidget *parentFor(QWidget *window) const;

    std::function<bool()> m_inTray;
    QPointer<QWidget> m_mainWindow;
};
