// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "quickmagic/MagicTable.h"
#include "settings/QuickMagicSettings.h"

#include <QObject>

class Browser;

// Quick magic: while it is switched on, every main page that may offer magic has the main
// frame's magic calls collected into the table, which the extra windows offer for their
// character.
class QuickMagic : public QObject {
    Q_OBJECT

public:
    // `settings` holds the switch.
    QuickMagic(Browser &gameBrowser, QuickMagicSettings settings, QObject *parent = nullptr);

    const MagicTable &table() const { return m_table; }

    // A page that may offer magic has loaded (the page hooks tested its address).
    void magicPageLoaded();
    // Reads the main frame and rebuilds the table from it. An unreadable frame is reported and
    // leaves the table as it was.
    void scanMagic();

Q_SIGNALS:
    void tableChanged();

private:
    Browser &m_gameBrowser;
    QuickMagicSettings m_settings;
    MagicTable m_table;
};
