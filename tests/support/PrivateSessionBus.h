// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A D-Bus session bus of the test's own: a dbus-daemon started for it, with a configuration
// that activates no service, so that only what the test registers is on it. The daemon stops
// when the object goes.
//
//     if (!PrivateSessionBus::available())
//         QSKIP("dbus-daemon is not installed");
//     PrivateSessionBus bus;
//     QVERIFY2(bus.isRunning(), qPrintable(bus.errorString()));
//     FakeNotificationService service(bus.connection());
//     SomeClient client(bus.connection(u"client"_s));
//
// A program started by the test reaches the bus through its environment:
// DBUS_SESSION_BUS_ADDRESS=address().
class PrivateSessionBus {
public:
    // Whether dbus-daemon is installed (found in PATH).
    static bool available();

    // Starts the daemon and waits, a few seconds at most, for it to print its address.
    PrivateSessionBus();
    // Closes the connections opened by connection() and stops the daemon.
    ~PrivateSessionBus();

    PrivateSessionBus(const PrivateSessionBus &) = delete;
    PrivateSessionBus &operator=(const PrivateSessionBus &) = delete;

    // Whether the daemon runs and its address is known; errorString() says why not.
    bool isRunning() const;
    QString errorString() const { return m_error; }

    // The address to connect to, as DBUS_SESSION_BUS_ADDRESS takes it; empty when not running.
    QString address() const { return m_address; }

    // A connection to the bus. The same name gives the same connection; different names give
    // different connections (unique names on the bus), as two programs would have. Use one for
    // a service and another for its client: calls within one connection take a shortcut.
    QDBusConnection connection(const QString &name = QString());

private:
    bool start();

    QTemporaryDir m_directory;
    QProcess m_daemon;
    QString m_address;
    QString m_error;
    QString m_connectionPrefix;
    QStringList m_connectionNames;
};
