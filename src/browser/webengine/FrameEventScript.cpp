// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "browser/webengine/FrameEventScript.h"

#include "browser/webengine/DomCall.h"

#include <QFile>
#include <QWebEngineScript>

using namespace Qt::Literals::StringLiterals;

namespace {

QString resourceText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing resource %s", qPrintable(path));
    return QString::fromUtf8(file.readAll());
}

} // namespace

QWebEngineScript FrameEventScript::build()
{
    QWebEngineScript script;
    script.setName(u"vatrel-frame-events"_s);
    script.setSourceCode(resourceText(u":/qtwebchannel/qwebchannel.js"_s) + u"\n"_s +
                         resourceText(u":/vatrel/browser/frame-events.js"_s).trimmed() + u"("_s +
                         DomCall::function() + u");\n"_s);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setRunsOnSubFrames(true);
    return script;
}
