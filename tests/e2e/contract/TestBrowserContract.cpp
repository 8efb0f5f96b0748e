// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Browser contract, run on the fake ("fake") or on QtWebEngine over the local game world
// ("webengine"), as the one argument says.
#include "BrowserContract.h"
#include "FakeWorld.h"
#include "WebEngineWorld.h"

#include "WebEngineTestApplication.h"

#include <QTest>

#include <cstring>

int main(int argc, char *argv[])
{
    const bool webEngine = argc > 1 && std::strcmp(argv[1], "webengine") == 0;
    if (argc > 1 && (webEngine || std::strcmp(argv[1], "fake") == 0)) {
        for (int i = 1; i + 1 < argc; ++i)
            argv[i] = argv[i + 1];
        --argc;
    }
    WebEngineTestApplication app(argc, argv);
    BrowserContract contract([webEngine, &app]() -> std::unique_ptr<BrowserWorld> {
        if (!webEngine)
            return std::make_unique<FakeWorld>();
        auto world = std::make_unique<WebEngineWorld>(app.storageDir());
        return world->started() ? std::move(world) : nullptr;
    });
    return QTest::qExec(&contract, argc, argv);
}
