// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QDBusConnection>
#include <QDBusContext>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// A desktop notification service for tests: owns org.freedesktop.Notifications on the given
// connection (a PrivateSessionBus's) and answers as a real one does, object
// /org/freedesktop/Notifications, interface org.freedesktop.Notifications. It records every
// Notify call, shows nothing, and sends the signals a person's click or close would cause when
// the test asks (invokeAction, close). It does not close a notice after an action by itself.
//
//     FakeNotificationService service(bus.connection());
//     ... the client sends a notice ...
//     QTRY_COMPARE(service.notifyCount(), 1);
//     QCOMPARE(service.notifications().last().summary, u"Ann"_s);
//     service.invokeAction(service.notifications().last().id, u"default"_s);
class FakeNotificationService : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    // The "image-data" hint, read as the struct (iiibiiay).
    struct Image {
        int width = 0;
        int height = 0;
        int rowStride = 0;
        bool hasAlpha = false;
        int bitsPerSample = 0;
        int channels = 0;
        QByteArray pixels;
    };

    // One Notify call as it arrived.
    struct Notification {
        uint id = 0; // what the service answered; 0 when it answered with an error
        QString appName;
        uint replacesId = 0;
        QString appIcon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints; // as received: "image-data" holds a QDBusArgument
        int expireTimeout = 0;
        QString imageSignature; // D-Bus signature of "image-data"; empty without one
        Image image;            // read from "image-data" when its signature is (iiibiiay)
    };

    // Registers the service name and the object; isRegistered() tells whether both worked.
    explicit FakeNotificationService(const QDBusConnection &bus, QObject *parent = nullptr);
    // Releases the name: from then on a call to the service fails with ServiceUnknown.
    ~FakeNotificationService() override;

    bool isRegistered() const { return m_registered; }

    // What GetCapabilities answers; "actions" and "body" unless set.
    void setCapabilities(const QStringList &capabilities) { m_capabilities = capabilities; }
    // Makes Notify answer with this D-Bus error (e.g. "org.freedesktop.DBus.Error.Failed");
    // empty answers normally again.
    void setNotifyError(const QString &errorName) { m_notifyError = errorName; }

    const QList<Notification> &notifications() const { return m_notifications; }
    int notifyCount() const { return int(m_notifications.size()); }
    int capabilitiesRequests() const { return m_capabilitiesRequests; }
    // The ids passed to CloseNotification, in order.
    const QList<uint> &closeRequests() const { return m_closeRequests; }

    // Sends ActionInvoked(id, actionKey), as a click on the notice ("default") or a button does.
    void invokeAction(uint id, const QString &actionKey);
    // Sends NotificationClosed(id, reason); reason 1 expired, 2 dismissed by the person,
    // 3 closed by CloseNotification, 4 other.
    void close(uint id, uint reason = 2);

Q_SIGNALS:
    // Sent on the bus.
    Q_SCRIPTABLE void ActionInvoked(uint id, const QString &action_key);
    Q_SCRIPTABLE void NotificationClosed(uint id, uint reason);
    // For the test only: a Notify call has been recorded.
    void notified();

public Q_SLOTS:
    // The methods of the notification service, called over the bus.
    Q_SCRIPTABLE uint Notify(const QString &app_name, uint replaces_id, const QString &app_icon,
                             const QString &summary, const QString &body,
                             const QStringList &actions, const QVariantMap &hints,
                             int expire_timeout);
    Q_SCRIPTABLE QStringList GetCapabilities();
    Q_SCRIPTABLE QString GetServerInformation(QString &vendor, QString &version,
                                              QString &spec_version);
    Q_SCRIPTABLE void CloseNotification(uint id);

private:
    QDBusConnection m_bus;
    bool m_registered = false;
    QStringList m_capabilities{QStringLiteral("actions"), QStringLiteral("body")};
    QString m_notifyError;
    QList<Notification> m_notifications;
    QList<uint> m_openIds;
    QList<uint> m_closeRequests;
    uint m_lastId = 0;
    int m_capabilitiesRequests = 0;
};
