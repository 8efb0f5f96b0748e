// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "autodoc/AutodocLists.h"

#include <QByteArray>

// "inv.txt": the offer phrase as the first line, then the ignored injured players, in the list
// format.
namespace AutodocOffersFile {

// All lines go into `offered`; the first, when there is one, becomes the phrase and leaves the
// list. An empty file leaves the phrase as it was.
void parse(QByteArrayView bytes, AutodocLists *lists);

QByteArray serialize(const AutodocLists &lists);

} // namespace AutodocOffersFile
