// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// How the browser views are drawn. QtWebEngine draws each view through Qt Quick, by default with
// OpenGL: every view then keeps an OpenGL surface of its own, and so does every window holding
// one. Where OpenGL is itself drawn by the processor (Mesa's llvmpipe: a virtual machine, a
// remote desktop, a graphics card without its driver), such a surface costs about 17 MiB of the
// program's memory and slows the opening of every window, for pictures that Qt Quick's software
// renderer draws as well straight into the window's image. A real graphics card keeps OpenGL.
namespace ViewRendering {

// Whether an OpenGL renderer's name (GL_RENDERER) is one that draws with the processor.
bool isSoftwareOpenGL(const QString &renderer);

// The name of the OpenGL renderer this display gives, or an empty string when it has none.
QString openGLRenderer();

// Call after the application object exists and before the first view: draws the views with Qt
// Quick's software renderer where OpenGL is drawn by the processor or missing. A renderer the
// person chose (QT_QUICK_BACKEND, QSG_RHI_BACKEND) is left alone. Says which it chose:
// "software" or "opengl".
QString chooseForDisplay();

} // namespace ViewRendering
