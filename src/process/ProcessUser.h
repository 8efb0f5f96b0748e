// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Who the process runs as, where the system has a user with every right.
namespace ProcessUser {

// True when the process runs as root, by its real or its effective user: Chromium refuses its
// sandbox in both cases. False where the system has no root.
bool isRoot();

} // namespace ProcessUser
