// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "chat/OnlineEntry.h"
#include "settings/AutodocSettings.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>

class Browser;
class ChatSender;
struct AutodocLists;

// Offers healing to injured players, once per trauma. While it is on, each load of the online
// list is scanned: the injured players who pass the filter and are not on the list of those
// already offered are queued and put there; a player leaves that list when a scan sees
// them healthy. The ignore list names players who are never offered. A timer serves the queue
// one offer a tick; another can reload the online list, so that scans keep coming.
class Autodoc : public QObject {
    Q_OBJECT

public:
    static constexpr int OfferMilliseconds = 3500;
    static constexpr int RefreshMilliseconds = 60000;

    // Writes "inv.txt" from the lists; false, reported by it, when that failed.
    using OffersSaver = std::function<bool(const AutodocLists &)>;

    // `lists` holds the offer phrase, the players offered and the ignore list; `settings` the
    // filter.
    Autodoc(ChatSender &sender, Browser &gameBrowser, AutodocLists &lists, AutodocSettings settings,
            OffersSaver saveAutodocOffers, QObject *parent = nullptr);

    // Nicks still to be offered healing, the next on top.
    const QStringList &autodocQueue() const { return m_queue; }

    // Switching on loads the online list again at once, so that a scan follows.
    void setEnabled(bool on);
    bool isEnabled() const { return m_enabled; }
    // The main browser has loaded the online list.
    void onlineListLoaded();
    void setRefreshEnabled(bool on);
    void setRefreshInterval(int seconds);
    // Switches the autodoc and the refresh off and stops the offers; a read or a reload still
    // under way changes nothing when it answers. The queue stays as it is.
    void stop();

    void scanOnlineList();
    void offerNext();
    // Loads the online list again (the refresh timer, and switching the autodoc on).
    void reloadOnlineList();

    QTimer &offerTimer() { return m_offerTimer; }
    QTimer &refreshTimer() { return m_refreshTimer; }

    // Steps of a scan over a parsed list, for the scan and its tests.
    QStringList candidates(const QList<OnlineEntry> &entries) const;
    void pruneOffered(const QList<OnlineEntry> &entries);

Q_SIGNALS:
    void queueChanged();
    void offeredChanged();
    // The autodoc or its refresh was switched on or off.
    void switched();

private:
    void scan(const QList<OnlineEntry> &entries);

    ChatSender &m_sender;
    Browser &m_gameBrowser;
    AutodocLists &m_lists;
    AutodocSettings m_settings;
    OffersSaver m_saveOffers;
    QStringList m_queue;
    QTimer m_offerTimer;
    QTimer m_refreshTimer;
    bool m_enabled = false;
    bool m_sending = false;
    // A stop makes the answers of the reads and reloads under way void.
    int m_generation = 0;
};
