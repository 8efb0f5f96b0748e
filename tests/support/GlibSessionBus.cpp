// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "GlibSessionBus.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace {

// The few GLib declarations used here, as the libraries define them.
constexpr int kGBusTypeSession = 2;
struct GError {
    quint32 domain;
    int code;
    char *message;
};
using BusGetSync = void *(*)(int busType, void *cancellable, GError **error);
using ConnectionIsClosed = int (*)(void *connection);
using ConnectionGetGuid = const char *(*)(void *connection);
using ConnectionSetExitOnClose = void (*)(void *connection, int exitOnClose);
using ObjectUnref = void (*)(void *object);
using ErrorFree = void (*)(GError *error);
using ServiceDisconnect = void (*)();

QString guidOf(const QString &busAddress)
{
    static const QRegularExpression guid(u"(?:^|[,;])guid=([0-9a-fA-F]+)"_s);
    return guid.match(busAddress).captured(1);
}

} // namespace

GlibSessionBus::GlibSessionBus() : m_gio(u"gio-2.0"_s, 0), m_secret(u"secret-1"_s, 0) {}

GlibSessionBus::~GlibSessionBus()
{
    if (const auto disconnect =
            reinterpret_cast<ServiceDisconnect>(m_secret.resolve("secret_service_disconnect")))
        disconnect();
    if (m_connection) {
        if (const auto unref = reinterpret_cast<ObjectUnref>(m_gio.resolve("g_object_unref")))
            unref(m_connection);
    }
}

bool GlibSessionBus::open(const QString &busAddress)
{
    if (m_connection)
        return true;
    if (!m_secret.load() || !m_gio.load())
        return true;
    const auto busGetSync = reinterpret_cast<BusGetSync>(m_gio.resolve("g_bus_get_sync"));
    const auto isClosed =
        reinterpret_cast<ConnectionIsClosed>(m_gio.resolve("g_dbus_connection_is_closed"));
    const auto getGuid =
        reinterpret_cast<ConnectionGetGuid>(m_gio.resolve("g_dbus_connection_get_guid"));
    const auto setExitOnClose = reinterpret_cast<ConnectionSetExitOnClose>(
        m_gio.resolve("g_dbus_connection_set_exit_on_close"));
    const auto errorFree = reinterpret_cast<ErrorFree>(m_gio.resolve("g_error_free"));
    if (!busGetSync || !isClosed || !getGuid || !setExitOnClose || !errorFree) {
        m_error = u"GLib's D-Bus functions were not found in %1"_s.arg(m_gio.fileName());
        return false;
    }

    GError *error = nullptr;
    m_connection = busGetSync(kGBusTypeSession, nullptr, &error);
    if (!m_connection) {
        m_error = u"GLib cannot reach the session bus: %1"_s.arg(
            error ? QString::fromUtf8(error->message) : QString());
        if (error)
            errorFree(error);
        return false;
    }
    // A connection GLib opened earlier stays this process's session bus, even once closed.
    if (isClosed(m_connection) ||
        QString::fromLatin1(getGuid(m_connection)) != guidOf(busAddress)) {
        m_error = u"this process's GLib session bus is another, earlier bus; libsecret keeps the "
                  u"first one it used, so a test program can use one private bus only"_s;
        return false;
    }
    setExitOnClose(m_connection, 0);
    return true;
}
