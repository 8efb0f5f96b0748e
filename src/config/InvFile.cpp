// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "config/InvFile.h"

#include "config/ListText.h"

void InvFile::parse(QByteArrayView bytes, AutodocLists *lists)
{
    lists->invlist = ListText::parse(bytes);
    if (!lists->invlist.isEmpty())
        lists->offerPhrase = lists->invlist.takeFirst();
}

QByteArray InvFile::serialize(const AutodocLists &lists)
{
    return ListText::serialize(QStringList{lists.offerPhrase} + lists.invlist);
}
