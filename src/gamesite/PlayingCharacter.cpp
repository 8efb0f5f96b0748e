// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gamesite/PlayingCharacter.h"

#include "browser/Browser.h"
#include "gamesite/GameEndpoints.h"

#include <QUrl>

PlayingCharacter::PlayingCharacter(Browser &gameBrowser, const GameEndpoints &endpoints,
                                   QObject *parent)
    : QObject(parent), m_endpoints(endpoints)
{
    connect(&gameBrowser, &Browser::beforeNavigate, this,
            [this](const QString &url, bool *) { gameBeforeNavigate(url); });
}

void PlayingCharacter::loggingIn(const QString &login, const QString &postUrl)
{
    m_login = login;
    m_ownPostDue = postUrl;
}

void PlayingCharacter::forget()
{
    m_login.clear();
    m_ownPostDue.clear();
}

void PlayingCharacter::gameBeforeNavigate(const QString &url)
{
    if (url.contains(GameEndpoints::loginPostFragment())) {
        // The menu's own post goes once; any other login is the player's, by hand.
        if (!m_ownPostDue.isEmpty() && url == m_ownPostDue)
            m_ownPostDue.clear();
        else
            forget();
        return;
    }
    const QUrl frontPage = m_endpoints.frontPageUrl();
    if (frontPage.isValid() &&
        QUrl::fromEncoded(url.toUtf8()).matches(frontPage, QUrl::StripTrailingSlash))
        forget(); // the game logged the character out, or the player left for its front page
}
