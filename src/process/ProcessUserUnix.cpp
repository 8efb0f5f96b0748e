// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "process/ProcessUser.h"

#include <unistd.h>

bool ProcessUser::isRoot()
{
    return ::getuid() == 0 || ::geteuid() == 0;
}
