// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QString>

#include <utility>

// Where the search box's terms stand in a line's text, as start and length, so that a view can
// mark them. The box is split as the journal splits it: words between blanks, "a phrase" in
// double quotes kept whole, and a quote left open takes the rest of the box. Every occurrence of
// every term counts, in any case; ranges that overlap become one; the ranges come in the order
// of the text. An empty box, or one of blanks and quotes only, marks nothing.
QList<std::pair<qsizetype, qsizetype>> journalMatchRanges(const QString &text,
                                                          const QString &searchBox);
