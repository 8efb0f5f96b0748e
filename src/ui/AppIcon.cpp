// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/AppIcon.h"

using namespace Qt::Literals::StringLiterals;

// The resources live in a static library: they are registered on first use. (The macro
// declares its function in the enclosing namespace, so it is called from the global one.)
static void initResources()
{
    Q_INIT_RESOURCE(icons);
}

QIcon AppIcon::icon()
{
    initResources();
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(u":/vatrel/icons/vatrel-%1.png"_s.arg(size), QSize(size, size));
    return icon;
}
