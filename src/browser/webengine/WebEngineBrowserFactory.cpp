#include "browser/webengine/WebEngineBrowserFactory.h"

#include "browser/webengine/WebEngineBrowser.h"

#include <QFile>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

using namespace Qt::Literals::StringLiterals;

namespace {

QString resourceText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing resource %s", qPrintable(path));
    return QString::fromUtf8(file.readAll());
}

// Built from scratch every time: a copied script keeps the original's id and silently
// replaces it in the collection.
QWebEngineScript frameEventScript()
{
    QWebEngineScript script;
    script.setName(u"vatrel-frame-events"_s);
    script.setSourceCode(resourceText(u":/qtwebchannel/qwebchannel.js"_s) + u"\n"_s +
                         resourceText(u":/vatrel/browser/frame-events.js"_s));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setRunsOnSubFrames(true);
    return script;
}

} // namespace

WebEngineBrowserFactory::WebEngineBrowserFactory(const QString &storageDir, QObject *parent)
    : QObject(parent), m_profile(new QWebEngineProfile(u"vatrel"_s, this))
{
    Q_INIT_RESOURCE(webengine);
    m_profile->setPersistentStoragePath(storageDir);
    m_profile->setCachePath(storageDir + u"/cache"_s);
    m_profile->scripts()->insert(frameEventScript());
}

WebEngineBrowserFactory::~WebEngineBrowserFactory() = default;

QString WebEngineBrowserFactory::storageDirIn(const QString &configDir)
{
    return configDir + u"browser"_s;
}

WebEngineBrowser *WebEngineBrowserFactory::create(QObject *parent)
{
    return new WebEngineBrowser(m_profile, parent);
}

QWidget *WebEngineBrowserFactory::createView(Browser *browser, QWidget *parent)
{
    return static_cast<WebEngineBrowser *>(browser)->createView(parent);
}

void WebEngineBrowserFactory::clearCookies()
{
    m_profile->cookieStore()->deleteAllCookies();
}

void WebEngineBrowserFactory::clearCache()
{
    m_profile->clearHttpCache();
}
