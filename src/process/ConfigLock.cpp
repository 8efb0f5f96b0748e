// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "process/ConfigLock.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace {

// A copy writes who it is into its lock at once after creating it.
constexpr int kUnwrittenAfterSeconds = 10;

} // namespace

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
    if (m_lock.tryLock(0) || (leftUnwritten() && m_lock.removeStaleLockFile() && m_lock.tryLock(0)))
        return Status::success();
    const QString shown = QDir::toNativeSeparators(m_dir);
    if (m_lock.error() == QLockFile::PermissionError || m_lock.error() == QLockFile::UnknownError)
        return Status::failure(u"В папку настроек нельзя записывать: %1"_s.arg(shown));
    return Status::failure(u"Vatrel уже запущен с этими настройками: %1. Закройте ту копию "
                           u"программы или запустите эту с другой папкой настроек: "
                           u"vatrel --config <папка>."_s.arg(shown));
}

bool ConfigLock::leftUnwritten() const
{
    // QLockFile judges a lock stale by the copy it names, so a copy killed between creating its
    // lock and writing it (power cut, OOM killer) would keep every later start out for good.
    qint64 pid = 0;
    QString host;
    QString application;
    if (m_lock.error() != QLockFile::LockFailedError ||
        m_lock.getLockInfo(&pid, &host, &application))
        return false;
    const QFileInfo lock(m_lock.fileName());
    return lock.exists() &&
           lock.lastModified().secsTo(QDateTime::currentDateTime()) > kUnwrittenAfterSeconds;
}
