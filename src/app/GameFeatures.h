// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>

class Autodoc;
class BlowGenerator;
class ChatFlooder;
class ChatSender;
class ConfigFiles;
class EquipmentSets;
class GameBrowsers;
class GameEndpoints;
class GameSession;
class PageHooks;
class PlayingCharacter;
class PrivateFlooder;
class QRandomGenerator;
class QuickMagic;
struct StoredState;

// The features that need no widget, made and wired together: the game page's hooks, who plays
// in it, the chat sender and the relay of the hidden browser's replies, the chat automation
// (flooder, private flooder, autodoc) and the game tools (quick magic, equipment sets, blow
// generator). The main window gives them their panels and commands.
class GameFeatures : public QObject {
    Q_OBJECT
public:
    // Everything passed in must outlive the features; `files` writes the autodoc's offers after
    // every scan, `configDir` holds the sets files.
    GameFeatures(GameBrowsers &browsers, const GameEndpoints &endpoints, GameSession &session,
                 StoredState &state, ConfigFiles &files, const QString &configDir,
                 QRandomGenerator &random, QObject *parent);

    PageHooks *pageHooks() const { return m_pageHooks; }
    PlayingCharacter *playingCharacter() const { return m_playingCharacter; }
    ChatSender *chatSender() const { return m_chatSender; }
    ChatFlooder *chatFlooder() const { return m_chatFlooder; }
    PrivateFlooder *privateFlooder() const { return m_privateFlooder; }
    Autodoc *autodoc() const { return m_autodoc; }
    QuickMagic *quickMagic() const { return m_quickMagic; }
    EquipmentSets *equipmentSets() const { return m_equipmentSets; }
    BlowGenerator *blowGenerator() const { return m_blowGenerator; }

    // Stops every automation and drops the lines still waiting: nothing is said for the player
    // behind a closed window.
    void stopAutomation();

private:
    PageHooks *m_pageHooks;
    PlayingCharacter *m_playingCharacter;
    ChatSender *m_chatSender;
    ChatFlooder *m_chatFlooder;
    PrivateFlooder *m_privateFlooder;
    Autodoc *m_autodoc;
    QuickMagic *m_quickMagic;
    EquipmentSets *m_equipmentSets;
    BlowGenerator *m_blowGenerator;
};
