// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "browser/Browser.h"

#include <QByteArray>
#include <QList>
#include <QString>

// A request as the server saw it: method, absolute address (encoded) and body bytes.
struct SeenRequest {
    QByteArray method;
    QString url;
    QByteArray body;
};

// What the contract suite runs on: two browsers of one kind over the game world, and the
// requests that reached the world's servers.
class BrowserWorld {
public:
    virtual ~BrowserWorld() = default;

    virtual Browser *browser() = 0;
    // A second browser of the same kind, for new-window requests.
    virtual Browser *second() = 0;
    // The game's top page on the city "capital": "http://capital.<domain>/".
    virtual QString topUrl() const = 0;
    virtual QString chatSys() const = 0;
    virtual QString clr1() const = 0;
    virtual QList<SeenRequest> requests() const = 0;
    virtual void clearRequests() = 0;
};
