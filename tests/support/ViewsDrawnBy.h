// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QString>

// What draws the engine's views: Qt Quick's graphics API in the first view that has drawn
// ("software", "opengl", "other"), or "none" before any has. The includer links Qt Quick Widgets.
inline QString viewsDrawnBy()
{
    for (QWidget *widget : QApplication::allWidgets()) {
        auto *quick = qobject_cast<QQuickWidget *>(widget);
        if (!quick || !quick->quickWindow() || !quick->quickWindow()->rendererInterface())
            continue;
        switch (quick->quickWindow()->rendererInterface()->graphicsApi()) {
        case QSGRendererInterface::Software:
            return QStringLiteral("software");
        case QSGRendererInterface::OpenGL:
            return QStringLiteral("opengl");
        default:
            return QStringLiteral("other");
        }
    }
    return QStringLiteral("none");
}
