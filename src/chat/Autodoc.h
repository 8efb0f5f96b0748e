#pragma once

#include "chat/OnlineEntry.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>

class Browser;
class ChatSender;
struct AutodocLists;
struct TOptions;

// Offers healing to injured players, once per trauma. Each scan of the online list queues the
// injured players who pass the filter and are not on the list of those already offered
// (invlist), and puts them there; a player leaves invlist when a scan sees them healthy. The
// ignore list names players who are never offered. A timer serves the queue one offer a tick.
class Autodoc : public QObject {
    Q_OBJECT

public:
    static constexpr int OfferMilliseconds = 3500;
    static constexpr int RefreshMilliseconds = 60000;

    // `lists` holds the offer phrase, invlist and the ignore list; `options` the filter.
    Autodoc(ChatSender &sender, Browser &wb, AutodocLists &lists, const TOptions &options,
            QObject *parent = nullptr);

    // Writes "inv.txt" from the lists; false, reported by it, when that failed.
    std::function<bool(const AutodocLists &)> saveInv;

    // Nicks still to be offered healing, the next on top.
    QStringList AutodocQueue;

    void AutodocScan();
    void autodoctimerTimer();
    // Loads the online list again (the refresh timer, and switching the autodoc on).
    void refrchatTimer();

    QTimer &autodoctimer() { return m_offerTimer; }
    QTimer &refrchat() { return m_refreshTimer; }

    // Steps of a scan over a parsed list, for the scan and its tests.
    QStringList candidates(const QList<OnlineEntry> &entries) const;
    void pruneInvlist(const QList<OnlineEntry> &entries);

Q_SIGNALS:
    void queueChanged();
    void invlistChanged();

private:
    void scan(const QList<OnlineEntry> &entries);

    ChatSender &m_sender;
    Browser &m_wb;
    AutodocLists &m_lists;
    const TOptions &m_options;
    QTimer m_offerTimer;
    QTimer m_refreshTimer;
    bool m_sending = false;
};
