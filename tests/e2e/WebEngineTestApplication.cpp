// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WebEngineTestApplication.h"

#include "browser/webengine/WebEngineSetup.h"
#include "support/WebEngineTestEnvironment.h"

WebEngineTestApplication::BeforeApplication::BeforeApplication()
{
    WebEngineTestEnvironment::prepare();
    WebEngineSetup::beforeApplication();
}

WebEngineTestApplication::WebEngineTestApplication(int &argc, char **argv)
    : m_application(argc, argv)
{}
