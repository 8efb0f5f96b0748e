// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QString;
class QWebEngineScript;

// The script injected into every frame of every page (js/frame-events.js), reporting its
// documents' events over the page's QWebChannel and reading the page's watched fields.
namespace FrameEventScript {

// Built from scratch every time: a copied script keeps the original's id and silently
// replaces it in the collection.
QWebEngineScript build();

} // namespace FrameEventScript
