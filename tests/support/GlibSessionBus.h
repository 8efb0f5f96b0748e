// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLibrary>
#include <QString>

// This process's GLib session bus connection, the one libsecret (and so QtKeychain) talks
// through, held for a test that runs a keyring client in its own process. GLib opens it once,
// from DBUS_SESSION_BUS_ADDRESS, and keeps it for the life of the process; by default it ends
// the process with SIGTERM when the bus goes away. GLib and libsecret are reached at run time,
// as QtKeychain reaches libsecret, so no development package is needed.
class GlibSessionBus {
public:
    GlibSessionBus();
    // Makes libsecret forget its service and session, so that a keyring started later on the
    // same bus is met afresh, and lets go of the connection.
    ~GlibSessionBus();

    GlibSessionBus(const GlibSessionBus &) = delete;
    GlibSessionBus &operator=(const GlibSessionBus &) = delete;

    // Opens (or takes the already open) connection, checks that it reaches the bus whose
    // address is given, and keeps the process alive when that bus stops. False, with the
    // reason in errorString(), when the connection is closed or reaches another bus.
    // True without doing anything when libsecret cannot be loaded: no client uses it then.
    bool open(const QString &busAddress);
    QString errorString() const { return m_error; }

private:
    QLibrary m_gio;
    QLibrary m_secret;
    void *m_connection = nullptr;
    QString m_error;
};
