// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "browser/webengine/WebEngineBrowserFactory.h"

#include "browser/webengine/ExtraViewSleep.h"
#include "browser/webengine/FrameEventScript.h"
#include "browser/webengine/WebEngineBrowser.h"

#include <QWebEngineCookieStore>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

using namespace Qt::Literals::StringLiterals;

WebEngineBrowserFactory::WebEngineBrowserFactory(const QString &storageDir, QObject *parent)
    : QObject(parent), m_profile(new QWebEngineProfile(u"vatrel"_s, this)),
      m_extraViewSleep(new ExtraViewSleep(this))
{
    Q_INIT_RESOURCE(webengine);
    m_profile->setPersistentStoragePath(storageDir);
    m_profile->setCachePath(storageDir + u"/cache"_s);
    m_profile->scripts()->insert(FrameEventScript::build());
    m_profile->setSpellCheckLanguages(spellCheckLanguages());
    setSpellCheckEnabled(true);
}

WebEngineBrowserFactory::~WebEngineBrowserFactory() = default;

QString WebEngineBrowserFactory::storageDirIn(const QString &configDir)
{
    return configDir + u"browser"_s;
}

void WebEngineBrowserFactory::setSpellCheckEnabled(bool enabled)
{
    m_profile->setSpellCheckEnabled(enabled);
}

bool WebEngineBrowserFactory::spellCheckEnabled() const
{
    return m_profile->isSpellCheckEnabled();
}

QStringList WebEngineBrowserFactory::spellCheckLanguages()
{
    return {u"ru-RU"_s, u"en-US"_s};
}

WebEngineBrowser *WebEngineBrowserFactory::create(QObject *parent)
{
    return new WebEngineBrowser(m_profile, m_pageDialogs, parent);
}

QWidget *WebEngineBrowserFactory::createView(Browser *browser, QWidget *parent)
{
    return static_cast<WebEngineBrowser *>(browser)->createView(parent);
}

QWidget *WebEngineBrowserFactory::createExtraView(Browser *browser, QWidget *parent)
{
    auto *engineBrowser = static_cast<WebEngineBrowser *>(browser);
    QWebEngineView *view = engineBrowser->createView(parent);
    m_extraViewSleep->watch(engineBrowser, view);
    return view;
}

void WebEngineBrowserFactory::clearCookies()
{
    m_profile->cookieStore()->deleteAllCookies();
}

void WebEngineBrowserFactory::clearCache()
{
    m_profile->clearHttpCache();
}
