// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QString>

// What happens to the entries of one directory, as the system tells it (Linux), each event
// stamped with the time the test read it: when another process has read a file there, or when a
// name appeared by a new file or a rename.
class DirectoryEvents {
public:
    enum class Kind {
        ReadClosed, // a file opened only for reading was closed
        Appeared,   // a name was created, linked or renamed into the directory
    };
    struct Event {
        Kind kind;
        QString name;
        qint64 nsecs; // on the clock given to read()
    };

    explicit DirectoryEvents(const QString &dir);
    ~DirectoryEvents();
    DirectoryEvents(const DirectoryEvents &) = delete;
    DirectoryEvents &operator=(const DirectoryEvents &) = delete;

    bool isValid() const { return m_fd >= 0; }

    // The events that came within `timeoutMs` (0: only those already there).
    QList<Event> read(int timeoutMs, const QElapsedTimer &clock);

private:
    int m_fd = -1;
};
