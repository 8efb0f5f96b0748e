// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "base/ErrorReport.h"

#include <cstdio>

namespace {
ErrorReport *g_installed = nullptr;
}

ErrorReport::ErrorReport() : m_previous(g_installed)
{
    g_installed = this;
}

ErrorReport::~ErrorReport()
{
    if (g_installed == this)
        g_installed = m_previous;
}

void ErrorReport::report(const QString &text)
{
    // Every error also goes to stderr, written before it is shown: a box may never come up
    // (the saves of a signal's end run while the program is quitting), and stderr is the one
    // trace that outlives the process. Written directly, so that no message handler or
    // QT_FATAL_WARNINGS turns a report into something else.
    log(text);
    if (g_installed)
        g_installed->show(text);
}

void ErrorReport::log(const QString &text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}
