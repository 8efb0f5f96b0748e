// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "browser/webengine/FrameEventBridge.h"

void FrameEventBridge::report(const QString &kind, const QString &url, bool top, bool watchesKnown,
                              const QJsonArray &fields)
{
    if (kind == u"created")
        Q_EMIT documentCreated(url, top, watchesKnown, fields);
    else if (kind == u"complete")
        Q_EMIT documentLoaded(url, top);
    else if (kind == u"edited")
        Q_EMIT fieldEdited();
}

void FrameEventBridge::reportLines(const QJsonObject &frame, const QJsonArray &lines)
{
    QStringList texts;
    texts.reserve(lines.size());
    for (const QJsonValue &line : lines)
        texts.append(line.toString());
    Q_EMIT linesAdded(frame, texts);
}
