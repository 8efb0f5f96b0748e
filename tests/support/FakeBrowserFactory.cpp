// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/FakeBrowserFactory.h"

#include <QWidget>

FakeBrowser *FakeBrowserFactory::create(QObject *parent)
{
    auto *browser = new FakeBrowser(&m_web, parent);
    browsers.append(browser);
    return browser;
}

QWidget *FakeBrowserFactory::createView(Browser *browser, QWidget *parent)
{
    Q_UNUSED(browser);
    return new QWidget(parent);
}
