// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QDBusArgument>
#include <QImage>
#include <QMetaType>

// A picture in the form the notification service takes in its "image-data" hint: the D-Bus
// struct (iiibiiay) of width, height, bytes per row, alpha, bits per sample, channels and the
// pixels. Always 8-bit RGBA, at most MaxSide pixels on either side, since the service draws
// it small anyway and every notice carries it over the bus.
struct NotificationImage {
    static constexpr int MaxSide = 64;

    int width = 0;
    int height = 0;
    int rowStride = 0;
    bool hasAlpha = true;
    int bitsPerSample = 8;
    int channels = 4;
    QByteArray pixels;

    // Scales a larger image down (keeping its proportions) and converts it to RGBA.
    static NotificationImage fromImage(const QImage &image);
    bool isNull() const { return pixels.isEmpty(); }

    // Makes the type known to QtDBus, so that a QVariant holding one is sent as the struct.
    static void registerDBusType();
};

Q_DECLARE_METATYPE(NotificationImage)

QDBusArgument &operator<<(QDBusArgument &argument, const NotificationImage &image);
const QDBusArgument &operator>>(const QDBusArgument &argument, NotificationImage &image);
