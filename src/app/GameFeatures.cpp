// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/GameFeatures.h"

#include "app/ConfigFiles.h"
#include "app/GameBrowsers.h"
#include "app/StoredState.h"
#include "autodoc/Autodoc.h"
#include "blowgenerator/BlowGenerator.h"
#include "chat/ChatSender.h"
#include "chat/HiddenReplyRelay.h"
#include "flooders/ChatFlooder.h"
#include "flooders/PrivateFlooder.h"
#include "gamesite/PageHooks.h"
#include "gamesite/PlayingCharacter.h"
#include "quickmagic/QuickMagic.h"
#include "sets/EquipmentSets.h"

GameFeatures::GameFeatures(GameBrowsers &browsers, const GameEndpoints &endpoints,
                           GameSession &session, StoredState &state, ConfigFiles &files,
                           const QString &configDir, QRandomGenerator &random, QObject *parent)
    : QObject(parent)
{
    Browser &game = *browsers.game();
    m_pageHooks = new PageHooks(game, endpoints, session, this);
    m_playingCharacter = new PlayingCharacter(game, endpoints, this);

    m_chatSender = new ChatSender(game, *browsers.privateChat(), endpoints, session, this);
    new HiddenReplyRelay(game, *browsers.privateChat(), m_chatSender);
    m_chatFlooder = new ChatFlooder(*m_chatSender, game, state.floodRows,
                                    ChatFlooderSettings(state.options), this);
    m_privateFlooder = new PrivateFlooder(*m_chatSender, game, this);
    m_autodoc = new Autodoc(
        *m_chatSender, game, state.autodoc, AutodocSettings(state.options),
        [&files](const AutodocLists &lists) { return files.saveAutodocOffers(lists); }, this);
    // Each load of the online list is scanned while the autodoc is on.
    connect(m_pageHooks, &PageHooks::onlineListLoaded, m_autodoc, &Autodoc::onlineListLoaded);

    m_quickMagic = new QuickMagic(game, QuickMagicSettings(state.options), this);
    connect(m_pageHooks, &PageHooks::magicPageLoaded, m_quickMagic, &QuickMagic::magicPageLoaded);
    m_equipmentSets = new EquipmentSets(*browsers.sets(), game, endpoints, session, state.options,
                                        configDir, this);
    m_blowGenerator = new BlowGenerator(game, random, this);
}

void GameFeatures::stopAutomation()
{
    m_chatFlooder->stopAll();
    m_privateFlooder->stop();
    m_autodoc->stop();
    m_chatSender->dropPending();
}
