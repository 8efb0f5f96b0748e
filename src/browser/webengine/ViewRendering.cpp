// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "browser/webengine/ViewRendering.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

bool ViewRendering::isSoftwareOpenGL(const QString &renderer)
{
    // Mesa's software drivers, and Windows' and macOS's when Qt runs there.
    static const QStringList software = {u"llvmpipe"_s,    u"softpipe"_s,
                                         u"swrast"_s,      u"software rasterizer"_s,
                                         u"swr ("_s,       u"basic render driver"_s,
                                         u"gdi generic"_s, u"apple software renderer"_s};
    const QString name = renderer.toLower();
    for (const QString &driver : software) {
        if (name.contains(driver))
            return true;
    }
    return false;
}

QString ViewRendering::openGLRenderer()
{
    QOpenGLContext context;
    if (!context.create())
        return {};
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface))
        return {};
    const auto *name =
        reinterpret_cast<const char *>(context.functions()->glGetString(GL_RENDERER));
    const QString renderer = name ? QString::fromLatin1(name) : QString();
    context.doneCurrent();
    return renderer;
}

QString ViewRendering::chooseForDisplay()
{
    if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND") ||
        qEnvironmentVariableIsSet("QSG_RHI_BACKEND"))
        return QQuickWindow::graphicsApi() == QSGRendererInterface::Software ? u"software"_s
                                                                             : u"opengl"_s;
    const QString renderer = openGLRenderer();
    if (!renderer.isEmpty() && !isSoftwareOpenGL(renderer))
        return u"opengl"_s;
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    return u"software"_s;
}
