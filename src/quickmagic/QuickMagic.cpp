// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "quickmagic/QuickMagic.h"

#include "base/ErrorReport.h"
#include "browser/Browser.h"
#include "gamesite/GameFrames.h"

#include <QPointer>

QuickMagic::QuickMagic(Browser &gameBrowser, QuickMagicSettings settings, QObject *parent)
    : QObject(parent), m_gameBrowser(gameBrowser), m_settings(settings)
{}

void QuickMagic::magicPageLoaded()
{
    if (m_settings.enabled())
        scanMagic();
}

void QuickMagic::scanMagic()
{
    // Whichever frame reported, the magic is that of the main frame. One read serves both
    // kinds of call, so the table is always that of one page.
    m_gameBrowser.rootHtml(GameFrames::mainGame(),
                           [self = QPointer<QuickMagic>(this)](const DomResult<QString> &html) {
                               if (!self)
                                   return;
                               if (!html.ok()) {
                                   ErrorReport::report(html.error());
                                   return;
                               }
                               self->m_table = MagicTable::scan(html.value());
                               Q_EMIT self->tableChanged();
                           });
}
