// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "base/Result.h"

#include <QString>

#include <functional>

// The directory of every file the program keeps, never the current directory, and why it is
// that one: the one named on the command line; else "config/" beside the executable when it can
// be written there, so that a copy unpacked anywhere carries its settings along; else, and
// always for a copy in the system's program folders, the user's own configuration directory
// (an installed copy). The path ends with a separator.
class ConfigDir {
public:
    enum class Source {
        CommandLine,
        BesideProgram,
        UserDirectory
    };

    // What the choice asks of the file system; tests answer for it, since root writes anywhere.
    struct Probe {
        std::function<bool(const QString &)> exists;
        std::function<bool(const QString &)> writable;
    };
    static Probe fileSystem();

    // `option` is the directory given on the command line, empty when none; `programDir` the
    // executable's directory; `userDir` the user's configuration directory of the program.
    static ConfigDir choose(const QString &option, const QString &programDir,
                            const QString &userDir, const Probe &probe);
    // The choice of this process, on the real file system.
    static ConfigDir choose(const QString &option);

    // Whether `dir` is one of the system's program folders ("/usr/bin" and the like), where an
    // installed copy lives.
    static bool isSystemProgramDir(const QString &dir);

    // "org.vatrel.Vatrel" in the user's configuration directory (~/.config/ on Linux). Built
    // here rather than from the application name, which the window sets to its title.
    static QString userDirectory();

    const QString &path() const { return m_path; }
    Source source() const { return m_source; }
    // Why this directory, in a line for the person who asks (--help).
    QString reason() const { return m_reason; }

    // Creates the directory when it is missing; the error, ready to show, when it cannot be
    // created or written.
    Status prepare() const;

private:
    ConfigDir(const QString &path, Source source, const QString &reason);

    QString m_path;
    Source m_source;
    QString m_reason;
};
