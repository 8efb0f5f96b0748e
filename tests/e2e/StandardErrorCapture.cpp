// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StandardErrorCapture.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>

#include <cstdio>

#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The capture that holds Qt's messages, and the lock a message from any thread takes with it.
StandardErrorCapture *g_active = nullptr;
QMutex g_lock;

const char *orNull(const QByteArray &text)
{
    return text.isNull() ? nullptr : text.constData();
}

} // namespace

StandardErrorCapture::StandardErrorCapture()
{
    if (g_active) {
        m_error = u"another capture runs"_s;
        return;
    }
    if (!m_file.open()) {
        m_error = u"no temporary file: %1"_s.arg(m_file.errorString());
        return;
    }
    std::fflush(stderr);
    m_savedDescriptor = ::dup(STDERR_FILENO);
    if (m_savedDescriptor < 0 || ::dup2(m_file.handle(), STDERR_FILENO) < 0) {
        m_error = u"stderr cannot be redirected"_s;
        if (m_savedDescriptor >= 0)
            ::close(m_savedDescriptor);
        m_savedDescriptor = -1;
        return;
    }
    const QMutexLocker locked(&g_lock);
    g_active = this;
    m_previousHandler = qInstallMessageHandler(&StandardErrorCapture::record);
}

StandardErrorCapture::~StandardErrorCapture()
{
    restore();
}

void StandardErrorCapture::record(QtMsgType type, const QMessageLogContext &context,
                                  const QString &text)
{
    const QMutexLocker locked(&g_lock);
    if (g_active) {
        g_active->m_messages.append({type, QByteArray(context.file), context.line,
                                     QByteArray(context.function), QByteArray(context.category),
                                     text});
    }
}

void StandardErrorCapture::restore()
{
    if (m_savedDescriptor < 0)
        return;
    {
        const QMutexLocker locked(&g_lock);
        qInstallMessageHandler(m_previousHandler);
        g_active = nullptr;
    }
    std::fflush(stderr);
    ::dup2(m_savedDescriptor, STDERR_FILENO);
    ::close(m_savedDescriptor);
    m_savedDescriptor = -1;
}

QByteArray StandardErrorCapture::finish()
{
    if (m_savedDescriptor < 0)
        return {};
    restore();
    QFile written(m_file.fileName());
    m_written = written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
    QByteArray all = m_written;
    for (const Message &message : std::as_const(m_messages))
        all += message.text.toUtf8() + '\n';
    return all;
}

void StandardErrorCapture::passOn()
{
    std::fwrite(m_written.constData(), 1, size_t(m_written.size()), stderr);
    std::fflush(stderr);
    for (const Message &message : std::as_const(m_messages)) {
        const QMessageLogContext context(orNull(message.file), message.line,
                                         orNull(message.function), orNull(message.category));
        if (m_previousHandler)
            m_previousHandler(message.type, context, message.text);
        else
            qt_message_output(message.type, context, message.text);
    }
    m_written.clear();
    m_messages.clear();
}
