// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "process/ProcessUser.h"

// No root here: the browser's sandbox never refuses to start for the user's rights.
bool ProcessUser::isRoot()
{
    return false;
}
