// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The directory of every file the program keeps: the executable's directory followed by
// "config/", never the current directory. Ends with a separator.
QString ConfigDir();
