// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "autodoc/Autodoc.h"

#include "autodoc/AutodocLists.h"
#include "browser/Browser.h"
#include "chat/ChatSender.h"
#include "chat/OnlineListReader.h"
#include "chat/PrivatePrefix.h"
#include "chat/RecipientFilters.h"
#include "gamesite/GameFrames.h"

#include <QPointer>

#include <algorithm>

Autodoc::Autodoc(ChatSender &sender, Browser &gameBrowser, AutodocLists &lists,
                 AutodocSettings settings, OffersSaver saveAutodocOffers, QObject *parent)
    : QObject(parent), m_sender(sender), m_gameBrowser(gameBrowser), m_lists(lists),
      m_settings(settings), m_saveOffers(std::move(saveAutodocOffers))
{
    m_offerTimer.setObjectName(QStringLiteral("offerTimer"));
    m_offerTimer.setInterval(OfferMilliseconds);
    connect(&m_offerTimer, &QTimer::timeout, this, &Autodoc::offerNext);
    m_refreshTimer.setObjectName(QStringLiteral("refreshTimer"));
    m_refreshTimer.setInterval(RefreshMilliseconds);
    connect(&m_refreshTimer, &QTimer::timeout, this, &Autodoc::reloadOnlineList);
}

void Autodoc::setEnabled(bool on)
{
    if (on == m_enabled)
        return;
    m_enabled = on;
    Q_EMIT switched();
    if (on)
        reloadOnlineList();
}

void Autodoc::onlineListLoaded()
{
    if (m_enabled)
        scanOnlineList();
}

void Autodoc::setRefreshEnabled(bool on)
{
    if (on == m_refreshTimer.isActive())
        return;
    on ? m_refreshTimer.start() : m_refreshTimer.stop();
    Q_EMIT switched();
}

void Autodoc::setRefreshInterval(int seconds)
{
    m_refreshTimer.setInterval(seconds * 1000);
}

void Autodoc::stop()
{
    ++m_generation;
    m_offerTimer.stop();
    m_refreshTimer.stop();
    m_enabled = false;
    Q_EMIT switched();
}

void Autodoc::scanOnlineList()
{
    // A list that cannot be read or parsed changes nothing.
    const int generation = m_generation;
    readOnlineList(m_gameBrowser, this, [this, generation](const QList<OnlineEntry> &entries) {
        if (generation == m_generation)
            scan(entries);
    });
}

void Autodoc::scan(const QList<OnlineEntry> &entries)
{
    const QStringList wanted = candidates(entries);
    pruneOffered(entries);
    for (const QString &nick : wanted) {
        if (m_lists.offered.contains(nick))
            continue;
        m_lists.offered.append(nick);
        if (!m_lists.ignoreList.contains(nick))
            m_queue.append(nick);
    }
    if (m_queue.isEmpty())
        m_offerTimer.stop();
    else if (!m_offerTimer.isActive())
        m_offerTimer.start();
    Q_EMIT offeredChanged();
    // After a failed write the queue is shown again at the next offer handed over.
    if (m_saveOffers && !m_saveOffers(m_lists))
        return;
    Q_EMIT queueChanged();
}

QStringList Autodoc::candidates(const QList<OnlineEntry> &entries) const
{
    const AutodocFilter filter = m_settings.filter();
    QStringList nicks;
    for (const OnlineEntry &entry : entries) {
        if (autodocFilter(entry, filter) && isPrivatelyAddressable(entry.nick))
            nicks.append(entry.nick);
    }
    return nicks;
}

void Autodoc::pruneOffered(const QList<OnlineEntry> &entries)
{
    // A player seen healthy may be offered again at the next trauma; one who is not in the
    // room keeps their place.
    for (qsizetype i = m_lists.offered.size() - 1; i >= 0; --i) {
        const QString &nick = m_lists.offered.at(i);
        const bool healthy = std::any_of(entries.begin(), entries.end(), [&](const auto &entry) {
            return entry.nick == nick && !entry.injured;
        });
        if (healthy)
            m_lists.offered.removeAt(i);
    }
}

void Autodoc::offerNext()
{
    if (m_queue.isEmpty()) {
        m_offerTimer.stop();
        return;
    }
    // One offer at a time: the next tick waits for this one to be handed over.
    if (m_sending)
        return;
    m_sending = true;
    const QString nick = m_queue.first();
    QPointer<Autodoc> self(this);
    m_sender.sendChatLine(privatePrefix(nick) + m_lists.offerPhrase, ChatRoute::HiddenBrowser,
                          [self, nick](bool handedOver) {
                              if (!self)
                                  return;
                              self->m_sending = false;
                              if (!handedOver || self->m_queue.value(0) != nick)
                                  return;
                              self->m_queue.removeFirst();
                              Q_EMIT self->queueChanged();
                          });
}

void Autodoc::reloadOnlineList()
{
    QPointer<Autodoc> self(this);
    const int generation = m_generation;
    m_gameBrowser.location(
        GameFrames::onlineList(), [self, generation](const DomResult<QString> &location) {
            if (!self || self->m_generation != generation)
                return;
            if (!location.ok())
                return ignoreFailure(location);
            self->m_gameBrowser.setLocation(GameFrames::onlineList(), location.value(),
                                            ignoreFailure<std::monostate>);
        });
}
