// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The application's standard error report: a failure that the player must hear of is handed
// to report(), which writes it to stderr, shows it and returns at once. The application
// installs a report that shows message boxes; tests install one that records.
class ErrorReport {
public:
    virtual ~ErrorReport();

    static void report(const QString &text);
    // A failure the feature itself gets over (a cache file not written): stderr only.
    static void log(const QString &text);

protected:
    // Installs this report for the whole application until it is destroyed.
    ErrorReport();

    virtual void show(const QString &text) = 0;

private:
    ErrorReport *m_previous;
};
