// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "sets/SetEntry.h"

#include <QList>
#include <QStringView>

// Reads the equipment sets from the game's inventory page.
namespace SetsPage {

constexpr int MaxSets = 20;
// Each set's put-on link ends in this text, followed by the set's name and a closing quote.
inline constexpr QStringView PutOnText = u"Надеть \"";

// The sets of the page's root HTML, in page order, at most MaxSets. A set's name runs from
// the put-on text to the next double quote, with the page's character references read as the
// characters they stand for. Its code is the ten characters before the last "&" between the
// previous set's put-on text (or the page's start) and its own: the "&" that ends the code in
// the link's address. With no "&" there, the code is empty: no code is taken from elsewhere.
QList<SetEntry> read(QStringView html);

} // namespace SetsPage
