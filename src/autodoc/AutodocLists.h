// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

// The autodoc's stored lists: the offer phrase with the ignored injured players ("inv.txt") and
// the ignore list ("inv2.txt").
struct AutodocLists {
    static QString defaultOfferPhrase() { return QStringLiteral("Привет, полечить?"); }

    QString offerPhrase = defaultOfferPhrase();
    QStringList offered;    // ignored injured players
    QStringList ignoreList; // never offered
};
