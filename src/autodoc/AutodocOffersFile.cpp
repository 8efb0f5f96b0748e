// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "autodoc/AutodocOffersFile.h"

#include "base/ListText.h"

void AutodocOffersFile::parse(QByteArrayView bytes, AutodocLists *lists)
{
    lists->offered = ListText::parse(bytes);
    if (!lists->offered.isEmpty())
        lists->offerPhrase = lists->offered.takeFirst();
}

QByteArray AutodocOffersFile::serialize(const AutodocLists &lists)
{
    return ListText::serialize(QStringList{lists.offerPhrase} + lists.offered);
}
