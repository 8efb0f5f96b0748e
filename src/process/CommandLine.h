// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

class ConfigDir;

// What the person asked for on the command line. Read before any application object exists, so
// that --help and --version answer without a display. Qt's own options (-platform, -style, ...)
// are let through for QApplication, and everything after --webEngineArgs is Chromium's.
class CommandLine {
public:
    enum class Request {
        Run,
        Help,
        Version,
        Error
    };

    // `arguments` as main() got them, the program first.
    static CommandLine parse(const QStringList &arguments);
    static QStringList argumentsOf(int argc, char *argv[]);

    Request request() const { return m_request; }
    // The directory given with --config, empty when none.
    const QString &configOption() const { return m_configOption; }
    // Why the command line was refused, for stderr.
    const QString &error() const { return m_error; }

    static QString versionText();
    // What the program is, its options, and the configuration directory it would use now.
    static QString helpText(const ConfigDir &dir);

private:
    Request m_request = Request::Run;
    QString m_configOption;
    QString m_error;
};
