// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FakeNotificationService.h"

#include <QDBusArgument>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kService = u"org.freedesktop.Notifications"_s;
const QString kPath = u"/org/freedesktop/Notifications"_s;
const QString kImageSignature = u"(iiibiiay)"_s;
constexpr uint kClosedByCall = 3;

// Reads the hint only when it has the struct's exact signature: reading other types would
// stop at the first mismatch with a warning, and the signature is what the test checks.
void readImage(FakeNotificationService::Notification &notification)
{
    const QVariant hint = notification.hints.value(u"image-data"_s);
    if (!hint.isValid())
        return;
    if (hint.metaType() != QMetaType::fromType<QDBusArgument>()) {
        notification.imageSignature = u"not a struct: "_s + QString::fromLatin1(hint.typeName());
        return;
    }
    const auto argument = hint.value<QDBusArgument>();
    notification.imageSignature = argument.currentSignature();
    if (notification.imageSignature != kImageSignature)
        return;
    FakeNotificationService::Image &image = notification.image;
    argument.beginStructure();
    argument >> image.width >> image.height >> image.rowStride >> image.hasAlpha >>
        image.bitsPerSample >> image.channels >> image.pixels;
    argument.endStructure();
}

} // namespace

FakeNotificationService::FakeNotificationService(const QDBusConnection &bus, QObject *parent)
    : QObject(parent), m_bus(bus)
{
    m_registered = m_bus.registerObject(kPath, this,
                                        QDBusConnection::ExportScriptableSlots |
                                            QDBusConnection::ExportScriptableSignals) &&
                   m_bus.registerService(kService);
}

FakeNotificationService::~FakeNotificationService()
{
    if (!m_bus.isConnected())
        return;
    m_bus.unregisterService(kService);
    m_bus.unregisterObject(kPath);
}

void FakeNotificationService::invokeAction(uint id, const QString &actionKey)
{
    Q_EMIT ActionInvoked(id, actionKey);
}

void FakeNotificationService::close(uint id, uint reason)
{
    m_openIds.removeOne(id);
    Q_EMIT NotificationClosed(id, reason);
}

uint FakeNotificationService::Notify(const QString &app_name, uint replaces_id,
                                     const QString &app_icon, const QString &summary,
                                     const QString &body, const QStringList &actions,
                                     const QVariantMap &hints, int expire_timeout)
{
    Notification notification;
    notification.appName = app_name;
    notification.replacesId = replaces_id;
    notification.appIcon = app_icon;
    notification.summary = summary;
    notification.body = body;
    notification.actions = actions;
    notification.hints = hints;
    notification.expireTimeout = expire_timeout;
    readImage(notification);

    if (!m_notifyError.isEmpty()) {
        sendErrorReply(m_notifyError, u"The fake service was told to fail"_s);
    } else if (replaces_id != 0 && m_openIds.contains(replaces_id)) {
        // A notice still shown is replaced in place and keeps its id.
        notification.id = replaces_id;
    } else {
        notification.id = ++m_lastId;
        m_openIds.append(notification.id);
    }
    m_notifications.append(notification);
    Q_EMIT notified();
    return notification.id;
}

QStringList FakeNotificationService::GetCapabilities()
{
    ++m_capabilitiesRequests;
    return m_capabilities;
}

QString FakeNotificationService::GetServerInformation(QString &vendor, QString &version,
                                                      QString &spec_version)
{
    vendor = u"Vatrel"_s;
    version = u"1.0"_s;
    spec_version = u"1.2"_s;
    return u"Fake notification service"_s;
}

void FakeNotificationService::CloseNotification(uint id)
{
    m_closeRequests.append(id);
    if (m_openIds.contains(id))
        close(id, kClosedByCall);
}
