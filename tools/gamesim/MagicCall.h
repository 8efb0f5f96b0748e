// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace gamesim {

// One magic the main page offers, written as a call of the page's script.
struct MagicCall {
    // false: magicklogin(name, page, use, n); true: UseMagick(name, page, use, extra, n).
    bool useKind = false;
    QString name;
    QString page; // where the call sends the player, "/magic.pl"
    QString useValue;
    QString extra; // UseMagick only
    QString nValue;
};

} // namespace gamesim
