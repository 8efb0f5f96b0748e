// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDBusConnection>
#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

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
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    void setGroupMilliseconds(int milliseconds);

    // A private line from `sender`.
    void notify(const QString &sender, const QString &text);

Q_SIGNALS:
    // The player clicked the notice (its default action) or the fallback's message.
    void clicked();

private:
    bool m_enabled = true;
};
