// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/ConfigLock.h"

#include <QDir>

using namespace Qt::Literals::StringLiterals;

ConfigLock::ConfigLock(const QString &configDir)
    : m_dir(configDir), m_lock(configDir + QString::fromLatin1(FileName))
{
    // Never stale by age, however long a copy runs: only when the copy that wrote it is gone.
    // The lock names the application, which must still be the executable's name when it is
    // written, or a running copy would look gone.
    m_lock.setStaleLockTime(0);
}

Status ConfigLock::acquire()
{
    if (m_lock.tryLock(0))
        return Status::success();
    const QString shown = QDir::toNativeSeparators(m_dir);
    if (m_lock.error() == QLockFile::PermissionError || m_lock.error() == QLockFile::UnknownError)
        return Status::failure(u"В папку настроек нельзя записывать: %1"_s.arg(shown));
    return Status::failure(u"Vatrel уже запущен с этими настройками: %1. Закройте ту копию "
                           u"программы или запустите эту с другой папкой настроек: "
                           u"vatrel --config <папка>."_s.arg(shown));
}
