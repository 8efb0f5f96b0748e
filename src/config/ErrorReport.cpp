#include "config/ErrorReport.h"

#include <QDebug>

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
    if (g_installed)
        g_installed->show(text);
    else
        qWarning().noquote() << text;
}
