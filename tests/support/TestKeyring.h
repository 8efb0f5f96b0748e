// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>

class GlibSessionBus;
class PrivateSessionBus;

// A desktop keyring (freedesktop Secret Service) for tests: gnome-keyring-daemon started on a
// PrivateSessionBus, with a home and XDG folders of its own, so the user's real keyrings are
// never read or written. Its default collection ("login") is created and unlocked at start.
// No prompter can run on the private bus: whatever would ask the user fails instead.
//
//     if (!TestKeyring::available())
//         QSKIP("gnome-keyring or secret-tool is not installed");
//     PrivateSessionBus bus;
//     QVERIFY2(bus.isRunning(), qPrintable(bus.errorString()));
//     TestKeyring keyring(bus);
//     QVERIFY2(keyring.isRunning(), qPrintable(keyring.errorString()));
//     QVERIFY2(keyring.connectThisProcess(), qPrintable(keyring.errorString()));
//     ... the code under test, in this process, stores a password ...
//     QVERIFY(keyring.lookup({u"user"_s, u"Ann@capital"_s, u"server"_s, service}) == expected);
//
// A program started by the test reaches the keyring through environment() instead.
//
// libsecret (under QtKeychain) stays on the first session bus it used for the life of the
// process. A test program whose own code uses the keyring therefore keeps one PrivateSessionBus
// for all its tests (initTestCase); keyrings on it may come and go, one per test.
//
// Attributes are given as a flat list of names and values, as secret-tool takes them.
// QtKeychain's items carry user (the key), server (the service) and type "plaintext".
class TestKeyring {
public:
    // Whether gnome-keyring-daemon, secret-tool and dbus-daemon are installed (found in PATH).
    static bool available();

    // Starts the daemon on the bus (which must be running and outlive this object) and waits,
    // a few seconds at most, until the default collection exists and is unlocked.
    explicit TestKeyring(PrivateSessionBus &bus);
    // Stops the daemon.
    ~TestKeyring();

    TestKeyring(const TestKeyring &) = delete;
    TestKeyring &operator=(const TestKeyring &) = delete;

    // Whether the daemon runs and answered; errorString() says why not.
    bool isRunning() const;
    QString errorString() const { return m_error; }

    // The environment for a program started by the test to reach this keyring: the system's,
    // with the private bus as session bus and no desktop variables that would steer a client
    // to another keyring (KWallet).
    QProcessEnvironment environment() const;
    // For code under test in this process: sets DBUS_SESSION_BUS_ADDRESS to the private bus,
    // unsets the desktop variables, and keeps the process alive when the bus stops (GLib ends
    // it with SIGTERM otherwise). Call it before any D-Bus use. False, with errorString(), when
    // libsecret is already bound to another bus.
    bool connectThisProcess();

    // The secret of the item with these attributes (secret-tool lookup); none when no item
    // matches or the collection is locked.
    std::optional<QString> lookup(const QStringList &attributes) const;
    // The label of the first item with these attributes; none when no item matches.
    std::optional<QString> label(const QStringList &attributes) const;
    // Stores an item in the default collection (secret-tool store), replacing one with the
    // same attributes.
    bool store(const QString &label, const QStringList &attributes, const QString &secret);

    // Locks the default collection. No prompter can unlock it for a client: QtKeychain then
    // reads nothing (EntryNotFound), fails to write (AccessDenied) and deletes nothing.
    bool lock();
    // Unlocks it again with its password, without a prompt.
    bool unlock();
    // Whether the default collection is locked; none when it cannot be asked.
    std::optional<bool> isLocked() const;

private:
    bool start();
    bool waitUntilReady();
    QString defaultCollection() const;
    std::optional<QString> runSecretTool(const QStringList &arguments,
                                         const QByteArray &input = {}) const;

    QTemporaryDir m_directory;
    QString m_busAddress;
    QDBusConnection m_connection;
    QProcess m_daemon;
    QString m_error;
    bool m_ready = false;
    std::unique_ptr<GlibSessionBus> m_processBus;
};
