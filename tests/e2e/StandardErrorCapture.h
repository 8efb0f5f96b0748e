// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryFile>
#include <QtGlobal>

// What this process writes to stderr (its descriptor 2) while a test runs, and the Qt messages
// it logs, held back for a test that checks that nothing secret reaches them. In the program
// Qt's messages go to stderr; under QtTest they go to the test's log, so they are caught here as
// well. Child processes started meanwhile write into the capture too. One capture at a time.
class StandardErrorCapture {
public:
    StandardErrorCapture();
    // Gives stderr back if finish() did not; what was held back is dropped.
    ~StandardErrorCapture();

    StandardErrorCapture(const StandardErrorCapture &) = delete;
    StandardErrorCapture &operator=(const StandardErrorCapture &) = delete;

    // Whether stderr is captured; errorString() says why not.
    bool isCapturing() const { return m_savedDescriptor >= 0; }
    QString errorString() const { return m_error; }

    // Gives stderr back and returns what was written: stderr's bytes, then the Qt messages in
    // UTF-8, one a line.
    QByteArray finish();
    // After finish(): writes the held-back bytes to stderr and hands the messages to the
    // handler that was there before, as if nothing had held them.
    void passOn();

private:
    struct Message {
        QtMsgType type;
        QByteArray file;
        int line;
        QByteArray function;
        QByteArray category;
        QString text;
    };

    static void record(QtMsgType type, const QMessageLogContext &context, const QString &text);
    void restore();

    QTemporaryFile m_file;
    int m_savedDescriptor = -1;
    QtMessageHandler m_previousHandler = nullptr;
    QList<Message> m_messages; // under a lock: messages come from any thread
    QByteArray m_written;
    QString m_error;
};
