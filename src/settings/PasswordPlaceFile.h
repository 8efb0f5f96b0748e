// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "base/Result.h"

#include <QString>

// "passwords.ini": where the player chose to keep the characters' passwords, one line
// "keyring=1" (the desktop's keyring, the default) or "keyring=0" (the settings record). Kept
// out of the record, whose unused bytes travel untouched.
namespace PasswordPlaceFile {

QString fileName();

// Whether the passwords go to the keyring; true for a missing file or a line it does not know.
Result<bool> read(const QString &path);
// Written readable by its owner only.
Status write(const QString &path, bool inKeyring);

} // namespace PasswordPlaceFile
