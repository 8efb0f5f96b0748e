// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PrivateSessionBus.h"

#include "ProcessStop.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QStandardPaths>

#include <atomic>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kStartMilliseconds = 10000;
constexpr int kStopMilliseconds = 5000;

QString daemonProgram()
{
    return QStandardPaths::findExecutable(u"dbus-daemon"_s);
}

// The session bus's own policy, but with no service directories: a call to a name nobody owns
// fails at once instead of starting whatever service the machine has installed.
QByteArray configuration(const QString &socketDirectory)
{
    return QByteArrayLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus "
                             "Configuration 1.0//EN\"\n"
                             " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                             "<busconfig>\n"
                             "  <type>session</type>\n"
                             "  <keep_umask/>\n"
                             "  <listen>unix:dir=") +
           socketDirectory.toHtmlEscaped().toUtf8() +
           QByteArrayLiteral("</listen>\n"
                             "  <auth>EXTERNAL</auth>\n"
                             "  <policy context=\"default\">\n"
                             "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                             "    <allow eavesdrop=\"true\"/>\n"
                             "    <allow own=\"*\"/>\n"
                             "  </policy>\n"
                             "</busconfig>\n");
}

} // namespace

bool PrivateSessionBus::available()
{
    return !daemonProgram().isEmpty();
}

PrivateSessionBus::PrivateSessionBus()
{
    // Connection names are process-wide in QtDBus; each bus keeps its own.
    static std::atomic<int> buses{0};
    m_connectionPrefix = u"PrivateSessionBus%1-"_s.arg(++buses);
    if (!start()) {
        m_address.clear();
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.kill();
            m_daemon.waitForFinished(kStopMilliseconds);
        }
    }
}

PrivateSessionBus::~PrivateSessionBus()
{
    for (const QString &name : std::as_const(m_connectionNames))
        QDBusConnection::disconnectFromBus(name);
    stopProcess(m_daemon, kStopMilliseconds);
}

bool PrivateSessionBus::start()
{
    const QString program = daemonProgram();
    if (program.isEmpty()) {
        m_error = u"dbus-daemon is not installed"_s;
        return false;
    }
    if (!m_directory.isValid()) {
        m_error = u"no temporary directory: %1"_s.arg(m_directory.errorString());
        return false;
    }
    const QString configPath = m_directory.filePath(u"session.conf"_s);
    QFile config(configPath);
    if (!config.open(QIODevice::WriteOnly) || config.write(configuration(m_directory.path())) < 0) {
        m_error = u"cannot write %1: %2"_s.arg(configPath, config.errorString());
        return false;
    }
    config.close();

    m_daemon.start(program,
                   {u"--config-file="_s + configPath, u"--nofork"_s, u"--print-address"_s});
    if (!m_daemon.waitForStarted(kStartMilliseconds)) {
        m_error = u"dbus-daemon did not start: %1"_s.arg(m_daemon.errorString());
        return false;
    }
    // The daemon prints its address as one line once it listens.
    const QDeadlineTimer deadline(kStartMilliseconds);
    while (!m_daemon.canReadLine()) {
        if (deadline.hasExpired() || !m_daemon.waitForReadyRead(int(deadline.remainingTime()))) {
            m_error = u"dbus-daemon printed no address: %1"_s.arg(
                QString::fromLocal8Bit(m_daemon.readAllStandardError()).trimmed());
            return false;
        }
    }
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    if (m_address.isEmpty()) {
        m_error = u"dbus-daemon printed an empty address"_s;
        return false;
    }
    return true;
}

bool PrivateSessionBus::isRunning() const
{
    return !m_address.isEmpty() && m_daemon.state() == QProcess::Running;
}

QDBusConnection PrivateSessionBus::connection(const QString &name)
{
    const QString connectionName = m_connectionPrefix + (name.isEmpty() ? u"default"_s : name);
    if (!m_connectionNames.contains(connectionName))
        m_connectionNames.append(connectionName);
    return QDBusConnection::connectToBus(m_address, connectionName);
}
