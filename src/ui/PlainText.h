// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Text from a page, a file or the game's server, prepared for a place that would otherwise read
// it as markup. (A label or a message box is set to Qt::PlainText instead.)
namespace PlainText {

// A button's or a menu item's caption showing `text` as written: "&" would mark a keyboard
// shortcut and a tab would start a menu's shortcut column.
QString caption(QString text);

// A tooltip showing `text` as written: Qt shows a tooltip as rich text whenever it looks like
// markup.
QString toolTip(const QString &text);
// The same, wrapped at its blanks: for a long text.
QString wrappingToolTip(const QString &text);

} // namespace PlainText
