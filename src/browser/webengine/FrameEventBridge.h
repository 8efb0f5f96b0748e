#pragma once

#include <QObject>
#include <QString>

// The object the injected frame script reaches through the page's QWebChannel. It lives in the
// application's isolated world only, so page scripts cannot call it.
class FrameEventBridge : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // `kind` is "created" when a document was committed and "complete" on its load event.
    Q_INVOKABLE void report(const QString &kind, const QString &url, bool top);

Q_SIGNALS:
    void documentCreated(const QString &url, bool top);
    void documentLoaded(const QString &url, bool top);
};
