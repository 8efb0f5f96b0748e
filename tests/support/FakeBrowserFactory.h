// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "browser/BrowserFactory.h"
#include "support/FakeBrowser.h"
#include "support/FakeWeb.h"

#include <QList>
#include <QPointer>

// Builds FakeBrowsers over one FakeWeb, in the order the program asks for them, and plain
// widgets as their views.
class FakeBrowserFactory : public BrowserFactory {
public:
    FakeBrowser *create(QObject *parent = nullptr) override;
    QWidget *createView(Browser *browser, QWidget *parent) override;
    QWidget *createExtraView(Browser *browser, QWidget *parent) override
    {
        return createView(browser, parent);
    }
    void setPageDialogs(PageDialogs *dialogs) override { pageDialogs = dialogs; }
    void clearCookies() override { ++cookieClears; }
    void clearCache() override { ++cacheClears; }

    FakeWeb &web() { return m_web; }
    // Every browser built so far, in order; null once destroyed.
    QList<QPointer<FakeBrowser>> browsers;
    PageDialogs *pageDialogs = nullptr;
    int cookieClears = 0;
    int cacheClears = 0;

private:
    FakeWeb m_web;
};
