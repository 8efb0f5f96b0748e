// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "base/Result.h"

#include <QLockFile>
#include <QString>

// Keeps a configuration directory to this copy of the program while it lives: two copies on one
// directory would each save at exit over what the other saved.
class ConfigLock {
public:
    static constexpr const char *FileName = "vatrel.lock";

    // `configDir` ends with a separator.
    explicit ConfigLock(const QString &configDir);

    // Takes the directory; the error, ready to show, when another copy runs on it or the lock
    // cannot be written there. The lock of a copy that is gone (a crash) is taken over, also
    // one it died before writing.
    Status acquire();

private:
    // Whether the lock that kept this copy out holds no readable owner and is too old to be
    // one a starting copy is still writing.
    bool leftUnwritten() const;

    QString m_dir;
    QLockFile m_lock;
};
