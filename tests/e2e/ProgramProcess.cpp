// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ProgramProcess.h"

#include <QDir>
#include <QFile>

#include <csignal>

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray readProc(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray statusField(const QByteArray &status, const QByteArray &name)
{
    for (const QByteArray &line : status.split('\n')) {
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed();
    }
    return {};
}

} // namespace

bool ProgramProcess::catchesTerm(qint64 pid)
{
    const QByteArray caught = statusField(readProc(u"/proc/%1/status"_s.arg(pid)), "SigCgt");
    return (caught.toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1;
}

bool ProgramProcess::hasChildWith(qint64 pid, const QString &argument)
{
    const QByteArray parent = QByteArray::number(pid);
    const QByteArray wanted = argument.toUtf8();
    const QStringList entries = QDir(u"/proc"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        if (statusField(readProc(u"/proc/%1/status"_s.arg(entry)), "PPid") != parent)
            continue;
        if (readProc(u"/proc/%1/cmdline"_s.arg(entry)).split('\0').contains(wanted))
            return true;
    }
    return false;
}
