// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/MainWindow.h"
#include "support/FakeBrowserFactory.h"
#include "support/FindControl.h"
#include "support/RecordingErrorReport.h"

#include <QTemporaryDir>

#include <memory>

struct OptionsRecord;

// A main window over fake browsers, with a configuration directory of its own, for the tests of
// the window and its panels. A test class derives from it and calls setUpWindowFixture() from
// init() and tearDownWindowFixture() from cleanup().
class MainWindowFixture {
protected:
    // A new empty configuration directory, a recording error report and a browser factory.
    void setUpWindowFixture();
    // Closes the window; fails the test if an error was reported meanwhile.
    void tearDownWindowFixture();

    QString dir() const { return m_dir->path() + QStringLiteral("/config/"); }
    // Writes the record as the program would, with the default password key.
    void saveOptions(const OptionsRecord &options) const;
    // Builds the window on the directory as it is now, and shows it; a window built before is
    // closed first.
    bool openWindow();

    // gameBrowser, privateChatBrowser and setsBrowser are built in this order, with the window.
    FakeBrowser *gameBrowser() const { return m_browsers->browsers.at(0); }
    // The version page's browser, built for a request and gone once its load has ended; null
    // when there is none.
    FakeBrowser *versionBrowser() const;

    template <typename Widget>
    Widget *control(const QString &name) const
    {
        return findControl<Widget>(m_window.get(), name);
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<RecordingErrorReport> m_errors;
    std::unique_ptr<FakeBrowserFactory> m_browsers;
    std::unique_ptr<MainWindow> m_window;
    // The keyring the next window gets; none unless the test sets one.
    PasswordStore *m_passwordStore = nullptr;
};
