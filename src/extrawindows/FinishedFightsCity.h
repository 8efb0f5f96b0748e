// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringView>

// The city server of the character an information page shows, for the address of the
// character's finished fights. The page names it in a table cell ending in "city</TD>" (or
// "city</td>" when the upper-case form is nowhere): the word before it, read back to the
// cell's ">" with blanks left out, followed by "city". "<TD>Foo city</TD>" gives "Foocity".
namespace FinishedFightsCity {

// The label the page names; empty when it names none, or names one that cannot be a host label
// (letters, digits and "-" only), so that a page cannot send the request to another host.
QString find(QStringView bodyHtml);

} // namespace FinishedFightsCity
