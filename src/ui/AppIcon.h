// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>

// The program's icon, in every size a desktop asks for: the main window's and the tray's.
namespace AppIcon {

QIcon icon();

} // namespace AppIcon
