// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "BrowserWorld.h"

#include <QObject>

#include <functional>
#include <memory>

// The behaviour every Browser must show, run against the fake and against the engine's
// adapter over the local game world, so the fake cannot drift from the real browser.
class BrowserContract : public QObject {
    Q_OBJECT

public:
    using WorldFactory = std::function<std::unique_ptr<BrowserWorld>()>;
    explicit BrowserContract(WorldFactory makeWorld);
    ~BrowserContract() override;

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void testFrameEventsOfTopPage();
    void testReadField_data();
    void testReadField();
    void testWriteFieldListAndSubmit();
    void testClickRadioButtons();
    void testSetLocation_data();
    void testSetLocation();
    void testCancelledNavigationSendsNothing();
    void testFieldAtCommit_data();
    void testFieldAtCommit();
    void testCallFunction_data();
    void testCallFunction();
    void testVariables();
    void testCallsWithoutCallback();
    void testRootHtmlAndSelection();
    void testPartsOfRootHtml();
    void testPostBodyArrivesUnchanged();
    void testReloadOfAPostedPageAsksForItsAddress();
    void testNewWindowOpensInSecondBrowser();
    void testPictures_data();
    void testPictures();

private:
    void loadTopPage();

    WorldFactory m_makeWorld;
    std::unique_ptr<BrowserWorld> m_world;
};
