// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDBusConnection>
#include <QElapsedTimer>
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QDBusPendingCallWatcher;

// Desktop notices of private lines through the freedesktop notification service
// (org.freedesktop.Notifications) on a session bus. Lines that come within a few seconds of
// the first join one notice, which is replaced rather than stacked. Where no service answers,
// the fallback shows the notice (the tray icon's message); where that shows nothing either,
// the notice is dropped. Texts are sent as plain text: markup in them is escaped.
class DesktopNotice : public QObject {
    Q_OBJECT

public:
    static constexpr int GroupMilliseconds = 5000;

    explicit DesktopNotice(const QDBusConnection &bus, QObject *parent = nullptr);

    void setAppName(const QString &name);
    void setIcon(const QImage &icon);
    // Shows title and body some other way; false when it could not.
    void setFallback(std::function<bool(const QString &title, const QString &body)> fallback);
    // While `discreet` holds, a notice tells only that a private message came: no sender and
    // no text, for whoever sits at the desk.
    void setDiscreet(std::function<bool()> discreet);
    static QString discreetTitle() { return QStringLiteral("Личное сообщение"); }
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    void setGroupMilliseconds(int milliseconds);

    // A private line from `sender`.
    void notify(const QString &sender, const QString &text);

Q_SIGNALS:
    // The player clicked the notice (its default action) or the fallback's message.
    void clicked();

private Q_SLOTS:
    void actionInvoked(uint id, const QString &actionKey);
    void notificationClosed(uint id, uint reason);
    void serviceOwnerChanged();

private:
    struct Line {
        QString sender;
        QString text;
    };

    void endGroup();
    void show();
    void askCapabilities();
    void capabilitiesAnswered(QDBusPendingCallWatcher *call);
    void sendNotify();
    void notifyAnswered(QDBusPendingCallWatcher *call, quint64 group);
    void showByFallback();
    void rememberOwnId(uint id);
    QString title() const;
    QString plainBody() const;

    enum class Capabilities {
        Unknown,
        Asking,
        Known
    };

    QDBusConnection m_bus;
    QString m_appName;
    QVariant m_image; // a NotificationImage, or nothing without an icon
    std::function<bool(const QString &, const QString &)> m_fallback;
    std::function<bool()> m_discreet;
    bool m_enabled = true;
    int m_groupMilliseconds = GroupMilliseconds;

    // The open group: its newest lines, the time since its first line, and its notice's id on
    // the service (0 until the service has answered). The number tells an answer for an ended
    // group from one for the open group.
    QList<Line> m_lines;
    QElapsedTimer m_groupClock;
    uint m_shownId = 0;
    quint64 m_group = 0;

    // One Notify call on its way at a time, so that the next carries the id of the first;
    // a line that comes meanwhile is sent when it has answered.
    bool m_sending = false;
    bool m_changedWhileSending = false;

    Capabilities m_capabilities = Capabilities::Unknown;
    bool m_bodyMarkup = false;

    // Our notices that may still be on screen, newest last; a click on any of them counts.
    QList<uint> m_ownIds;
};
