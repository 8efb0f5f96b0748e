// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/GameBrowsers.h"

#include "browser/Browser.h"
#include "browser/BrowserFactory.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace {

Browser *named(Browser *browser, const QString &name)
{
    browser->setObjectName(name);
    return browser;
}

} // namespace

GameBrowsers::GameBrowsers(BrowserFactory &factory, QObject *parent)
    : QObject(parent), m_factory(factory), m_game(named(factory.create(this), u"gameBrowser"_s)),
      m_privateChat(named(factory.create(this), u"privateChatBrowser"_s)),
      m_sets(named(factory.create(this), u"setsBrowser"_s))
{
    setObjectName(u"gameBrowsers"_s);
}

void GameBrowsers::requestVersionPage(const QUrl &page)
{
    delete m_version;
    Browser *version = named(m_factory.create(this), u"versionBrowser"_s);
    m_version = version;
    // Only requested, never read: its page needs no pictures.
    version->setPicturesEnabled(false);
    connect(version, &Browser::progressChanged, version, [version](int progress) {
        if (progress < 0)
            version->deleteLater();
    });
    version->navigate(page);
}
