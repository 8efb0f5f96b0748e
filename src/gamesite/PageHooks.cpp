// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gamesite/PageHooks.h"

#include "base/ErrorReport.h"
#include "browser/Browser.h"
#include "gamesite/CaptureCityServer.h"
#include "gamesite/GameEndpoints.h"
#include "gamesite/GameFrames.h"
#include "gamesite/GameSession.h"

#include <QPointer>

#include <limits>

namespace {

bool containsAny(const QString &url, const QStringList &fragments)
{
    for (const QString &fragment : fragments) {
        if (url.contains(fragment))
            return true;
    }
    return false;
}

} // namespace

PageHooks::PageHooks(Browser &gameBrowser, const GameEndpoints &endpoints, GameSession &session,
                     QObject *parent)
    : QObject(parent), m_gameBrowser(gameBrowser), m_endpoints(endpoints), m_session(session)
{
    connect(&gameBrowser, &Browser::beforeNavigate, this,
            [this](const QString &url, bool *) { gameBeforeNavigate(url); });
    // The chat input as a chat send's answer is committed, before the answer's script empties it.
    gameBrowser.watchFieldAtCommit(GameEndpoints::chatSendFragment(), GameFrames::chatInput(),
                                   GameFrames::chatForm(), GameFrames::chatTextField());
    connect(&gameBrowser, &Browser::fieldAtCommit, this,
            [this](const QString &url, const QString &fragment, const DomResult<QString> &text) {
                if (fragment == GameEndpoints::chatSendFragment())
                    chatInputAtCommit(url, text);
            });
    connect(&gameBrowser, &Browser::navigateComplete, this, &PageHooks::gameNavigateComplete);
    connect(&gameBrowser, &Browser::documentComplete, this, &PageHooks::gameDocumentComplete);
    connect(&gameBrowser, &Browser::progressChanged, this, &PageHooks::gameProgressChange);
    connect(&gameBrowser, &Browser::statusTextChanged, this, &PageHooks::statusTextChanged);
}

void PageHooks::reloadMainFrame()
{
    m_gameBrowser.reload(GameFrames::mainGame(), ignoreFailure<std::monostate>);
}

std::optional<int> PageHooks::progressBarValue(int progress, int progressMax)
{
    if (progressMax == 0)
        return std::nullopt;
    if (progress == -1)
        return 100;
    const qint64 product = qint64(progress) * 100;
    if (product < std::numeric_limits<int>::min() || product > std::numeric_limits<int>::max())
        return std::nullopt;
    // A multiple of 100 is never INT_MIN, so the division cannot overflow either.
    return int(product / progressMax);
}

void PageHooks::gameBeforeNavigate(const QString &url)
{
    if (!url.contains(GameEndpoints::chatSendFragment()))
        return;
    ++m_readsInFlight;
    const quint64 version = m_savedVersion;
    m_gameBrowser.readField(
        GameFrames::chatInput(), GameFrames::chatForm(), GameFrames::chatTextField(),
        [self = QPointer<PageHooks>(this), version](const DomResult<QString> &text) {
            if (!self)
                return;
            // The value at the commit, if it came first, is the newer one.
            if (text.ok() && self->m_savedVersion == version) {
                self->m_savedChatText = text.value();
                ++self->m_savedVersion;
            }
            if (--self->m_readsInFlight == 0 && self->m_restoreWaiting) {
                self->m_restoreWaiting = false;
                self->restoreChatText();
            }
        });
}

void PageHooks::gameNavigateComplete(const QString &url)
{
    // A chat send's URL is handled with the chat input's value at its commit.
    if (!url.contains(GameEndpoints::chatSendFragment()) &&
        url.contains(GameEndpoints::rightFrameFragment()))
        m_session.setCityServer(captureCityServer(url));
}

void PageHooks::chatInputAtCommit(const QString &url, const DomResult<QString> &text)
{
    // Read as the document was committed, so before the answer's own script could empty the
    // input. Unguarded: a failure ends the handler and is reported.
    if (!text.ok()) {
        ErrorReport::report(text.error());
        return;
    }
    m_savedChatText = text.value();
    ++m_savedVersion;
    if (url.contains(GameEndpoints::rightFrameFragment()))
        m_session.setCityServer(captureCityServer(url));
}

void PageHooks::gameDocumentComplete(const QString &url)
{
    if (url.contains(GameEndpoints::rightFrameFragment())) {
        m_gameBrowser.copyVariable(GameFrames::topPage(), GameFrames::clr1Variable(),
                                   GameFrames::clr2Variable(), ignoreFailure<std::monostate>);
    }
    if (url.contains(GameEndpoints::chatSendFragment()))
        restoreChatText();
    if (url.contains(GameEndpoints::onlineListFragment()))
        Q_EMIT onlineListLoaded(url);
    if (containsAny(url, m_endpoints.magicPageFragments()))
        Q_EMIT magicPageLoaded(url);
}

void PageHooks::gameProgressChange(int progress, int progressMax)
{
    if (const std::optional<int> value = progressBarValue(progress, progressMax))
        Q_EMIT progressBarChanged(*value);
}

void PageHooks::restoreChatText()
{
    // A read still in flight may yet save a value (when nothing newer came since it began):
    // the write waits for it.
    if (m_readsInFlight > 0) {
        m_restoreWaiting = true;
        return;
    }
    m_gameBrowser.writeField(GameFrames::chatInput(), GameFrames::chatForm(),
                             GameFrames::chatTextField(), m_savedChatText,
                             ignoreFailure<std::monostate>);
}
