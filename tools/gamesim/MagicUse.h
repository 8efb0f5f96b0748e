// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace gamesim {

// A magic applied: the request a magic call of the main page leads to.
struct MagicUse {
    QString speaker; // from the nick cookie
    QString useValue;
    QString nValue;
    QString param; // the nick the magic was aimed at
};

} // namespace gamesim
