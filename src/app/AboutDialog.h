// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

// The "О программе" box: the program's name and version and who made it.
namespace AboutDialog {

// Opens the box over `parent` and returns at once.
void open(QWidget *parent);

} // namespace AboutDialog
