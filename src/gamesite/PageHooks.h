// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "browser/DomResult.h"

#include <QObject>
#include <QString>

#include <optional>

class Browser;
class GameEndpoints;
class GameSession;

// The main browser's hooks into the game's pages: which city server is shown, the player's
// half-typed chat line kept across a chat send, CLR1 copied to CLR2, the status line, and the
// scans later features run when their pages load.
class PageHooks : public QObject {
    Q_OBJECT

public:
    // The hooks set the session's city server when a game frame page is committed.
    PageHooks(Browser &gameBrowser, const GameEndpoints &endpoints, GameSession &session,
              QObject *parent = nullptr);

    QString savedChatText() const { return m_savedChatText; }

    // "Обновить": reloads the main game frame only.
    void reloadMainFrame();

    // The bar's value for a progress event, or none when the bar keeps its value: none for a
    // max of 0, 100 when done (-1), else progress * 100 / max in 32 bits, none if that overflows.
    static std::optional<int> progressBarValue(int progress, int progressMax);

Q_SIGNALS:
    void statusTextChanged(const QString &text);
    void progressBarChanged(int value);
    // The online list or a page that may offer magic has loaded in the game view, with the
    // event's URL; each feature decides by its own switch whether to scan.
    void onlineListLoaded(const QString &url);
    void magicPageLoaded(const QString &url);

private:
    void gameBeforeNavigate(const QString &url);
    void gameNavigateComplete(const QString &url);
    void chatInputAtCommit(const QString &url, const DomResult<QString> &text);
    void gameDocumentComplete(const QString &url);
    void gameProgressChange(int progress, int progressMax);

    void restoreChatText();

    Browser &m_gameBrowser;
    const GameEndpoints &m_endpoints;
    GameSession &m_session;
    QString m_savedChatText;
    // Counts the values saved, so that a read answering after a newer value was saved is dropped.
    quint64 m_savedVersion = 0;
    int m_readsInFlight = 0;
    bool m_restoreWaiting = false; // a restore waits for the reads in flight
};
