// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "login/LoginRequest.h"

#include "browser/Browser.h"
#include "gamesite/GameEndpoints.h"

void sendLoginRequest(Browser &gameBrowser, const GameEndpoints &endpoints, const QString &login,
                      const QString &password, const QString &cityServer)
{
    const GameEndpoints::LoginPost post = endpoints.loginPost(login, password, cityServer);
    gameBrowser.navigatePost(post.url, post.body, post.headers);
}
