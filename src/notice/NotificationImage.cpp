// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "notice/NotificationImage.h"

#include <QDBusMetaType>

NotificationImage NotificationImage::fromImage(const QImage &image)
{
    if (image.isNull())
        return {};
    QImage picture = image;
    if (picture.width() > MaxSide || picture.height() > MaxSide)
        picture = picture.scaled(MaxSide, MaxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Byte order R, G, B, A on every platform, as the service reads it.
    picture = picture.convertToFormat(QImage::Format_RGBA8888);

    NotificationImage result;
    result.width = picture.width();
    result.height = picture.height();
    result.rowStride = int(picture.bytesPerLine());
    result.pixels =
        QByteArray(reinterpret_cast<const char *>(picture.constBits()), picture.sizeInBytes());
    return result;
}

void NotificationImage::registerDBusType()
{
    qDBusRegisterMetaType<NotificationImage>();
}

QDBusArgument &operator<<(QDBusArgument &argument, const NotificationImage &image)
{
    argument.beginStructure();
    argument << image.width << image.height << image.rowStride << image.hasAlpha
             << image.bitsPerSample << image.channels << image.pixels;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, NotificationImage &image)
{
    argument.beginStructure();
    argument >> image.width >> image.height >> image.rowStride >> image.hasAlpha >>
        image.bitsPerSample >> image.channels >> image.pixels;
    argument.endStructure();
    return argument;
}
