// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>
#include <QString>
#include <QTemporaryDir>

// The application object of a test that runs QtWebEngine in its own process, with what the
// engine needs around it: the headless environment and the engine's set-up before the
// application exists, and a directory for the browser profile that outlives it. Made first
// thing in main().
class WebEngineTestApplication {
public:
    WebEngineTestApplication(int &argc, char **argv);

    // Where the browser profile keeps its files.
    QString storageDir() const { return m_storage.path(); }

private:
    // Chromium reads its environment when the engine starts: set before anything else.
    struct BeforeApplication {
        BeforeApplication();
    };

    BeforeApplication m_prepared;
    const QTemporaryDir m_storage; // outlives the application, and so the engine's last writes
    QApplication m_application;
};
