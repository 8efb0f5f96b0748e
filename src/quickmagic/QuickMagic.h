// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "quickmagic/MagicTable.h"

#include <QObject>

class Browser;
struct OptionsRecord;

// Quick magic: while it is switched on, every main page that may offer magic has the main
// frame's magic calls collected into the table, which the extra windows offer for their
// character.
class QuickMagic : public QObject {
    Q_OBJECT

public:
    // `options.FastMagicEnabled` is the switch.
    QuickMagic(Browser &gameBrowser, const OptionsRecord &options, QObject *parent = nullptr);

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
    const OptionsRecord &m_options;
    MagicTable m_table;
};
