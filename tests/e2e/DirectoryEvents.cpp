// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DirectoryEvents.h"

#include <QFile>

#ifdef Q_OS_LINUX
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>
#endif

DirectoryEvents::DirectoryEvents(const QString &dir)
{
#ifdef Q_OS_LINUX
    m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd < 0)
        return;
    if (inotify_add_watch(m_fd, QFile::encodeName(dir).constData(),
                          IN_CLOSE_NOWRITE | IN_CREATE | IN_MOVED_TO) < 0) {
        ::close(m_fd);
        m_fd = -1;
    }
#else
    Q_UNUSED(dir);
#endif
}

DirectoryEvents::~DirectoryEvents()
{
#ifdef Q_OS_LINUX
    if (m_fd >= 0)
        ::close(m_fd);
#endif
}

QList<DirectoryEvents::Event> DirectoryEvents::read(int timeoutMs, const QElapsedTimer &clock)
{
    QList<Event> events;
#ifdef Q_OS_LINUX
    if (m_fd < 0)
        return events;
    pollfd ready = {m_fd, POLLIN, 0};
    if (::poll(&ready, 1, timeoutMs) <= 0)
        return events;
    alignas(inotify_event) char buffer[16 * 1024];
    for (;;) {
        const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
        if (got <= 0)
            break;
        const qint64 now = clock.isValid() ? clock.nsecsElapsed() : 0;
        for (ssize_t at = 0; at < got;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            at += ssize_t(sizeof(inotify_event) + event->len);
            if (event->len == 0)
                continue; // the directory itself
            const Kind kind = (event->mask & IN_CLOSE_NOWRITE) ? Kind::ReadClosed : Kind::Appeared;
            events.append({kind, QFile::decodeName(event->name), now});
        }
    }
#else
    Q_UNUSED(timeoutMs);
    Q_UNUSED(clock);
#endif
    return events;
}
