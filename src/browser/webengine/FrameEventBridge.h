// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>

// The object the injected frame script reaches through the page's QWebChannel. It lives in the
// application's isolated world only, so page scripts cannot call it.
class FrameEventBridge : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // `kind` is "created" when a document was committed, "complete" on its load event, and
    // "edited" on the player's first edit of a form field since the top document was committed.
    // On "created" of a frame: `watchesKnown` when the top frame held the browser's watches,
    // and then `fields`, the watched fields read at the commit, [{fragment, answer}].
    Q_INVOKABLE void report(const QString &kind, const QString &url, bool top, bool watchesKnown,
                            const QJsonArray &fields);
    // Lines added to the document of a frame whose lines are watched; `frame` is the watch's
    // frame as the browser gave it.
    Q_INVOKABLE void reportLines(const QJsonObject &frame, const QJsonArray &lines);

Q_SIGNALS:
    void documentCreated(const QString &url, bool top, bool watchesKnown, const QJsonArray &fields);
    void documentLoaded(const QString &url, bool top);
    void fieldEdited();
    void linesAdded(const QJsonObject &frame, const QStringList &lines);
};
