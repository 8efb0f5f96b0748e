// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "BenchTiming.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTextStream>

#include <optional>

// The command's arguments after its name: "--child" and the model first in a child.
inline QStringList commandArguments(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

// A model measured in a process of its own, so that no model inherits another's memory: this
// benchmark started again with "--child", the model and `arguments`. Gives the lines the child
// printed, or nothing once `out` has been told that the child failed and what it printed.
inline std::optional<QStringList> runBenchChild(const QString &model, const QStringList &arguments,
                                                bool xcb, QTextStream &out)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (xcb)
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(),
                  QStringList{QStringLiteral("--child"), model} + arguments);
    if (!process.waitForFinished(-1) || process.exitCode() != 0) {
        out << model << ": the child failed (" << process.exitCode() << ")" << Qt::endl;
        out << process.readAllStandardOutput();
        return std::nullopt;
    }
    return QString::fromUtf8(process.readAllStandardOutput()).split(u'\n');
}

// Milliseconds from starting `program` with `arguments` in `process` to the line "usable" it
// prints (a window shown and taking input), or a negative number when it prints none; the child
// is then let to end.
inline double millisecondsToUsable(QProcess &process, const QString &program,
                                   const QStringList &arguments)
{
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    double usableMs = -1;
    while (usableMs < 0 && process.waitForReadyRead(60000)) {
        while (process.canReadLine()) {
            if (process.readLine().trimmed() == "usable")
                usableMs = BenchTiming::milliseconds(timer);
        }
    }
    process.waitForFinished(60000);
    return usableMs;
}
