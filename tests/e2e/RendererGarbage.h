// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Renderers collect their garbage lazily, in their own time, so a measurement of memory asks
// them first, or garbage would pass for a leak. Needs Chromium's --js-flags=--expose-gc.
namespace RendererGarbage {

// Asks every renderer that holds a page of this application to collect now, through one of
// its pages: the program's pages are spread over several renderers (an extra window's page
// may share the renderer of a hidden browser's page rather than the game's), and each has
// heaps of its own.
void collect();

} // namespace RendererGarbage
