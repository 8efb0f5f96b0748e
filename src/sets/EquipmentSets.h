// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "base/Result.h"
#include "sets/SetEntry.h"

#include <QList>
#include <QObject>
#include <QString>

class Browser;
class GameEndpoints;
class GameSession;
struct OptionsRecord;

// The character's equipment sets. They are read from the game's inventory page, kept in the
// sets file of the character's slot and offered in the sets menu; putting one on and taking
// everything off go through the hidden browser setsBrowser, so that the game view is not disturbed,
// after which the main frame is loaded again at its address without query.
class EquipmentSets : public QObject {
    Q_OBJECT

public:
    // `options` names the login of each slot, the owner of its sets file; the sets files are
    // kept in `configDir`.
    EquipmentSets(Browser &setsBrowser, Browser &gameBrowser, const GameEndpoints &endpoints,
                  const GameSession &session, const OptionsRecord &options,
                  const QString &configDir, QObject *parent = nullptr);

    // The 20 entries (KitNames, KitCodes) as last read from the page or the file.
    const QList<SetEntry> &sets() const { return m_sets; }
    // The entries the menu offers, as indices into sets(), in slot order.
    const QList<int> &offered() const { return m_offered; }

    // "Обновить": has setsBrowser load the inventory page, whose sets are then read.
    void refresh();
    // A set's item: has setsBrowser put entry `entry` on. An entry without a code sends nothing.
    void putOn(int entry);
    // "Снять все".
    void takeOffAll();
    // Offers the sets of the sets file of `slot`, when its owner line is the login of the slot
    // last logged in (empty after a login by hand). A missing file, or one of another owner,
    // offers none. An unreadable file offers none and gives the error.
    Status loadSetsFile(int slot);

Q_SIGNALS:
    // offered() was rebuilt: the menu follows it.
    void offeredChanged();

private:
    void setsBrowserDocumentComplete(const QString &url);
    void readInventory();
    void reloadMainFrame();
    QString expectedOwner() const;
    void setOffered(QList<int> offered);

    Browser &m_setsBrowser;
    Browser &m_gameBrowser;
    const GameEndpoints &m_endpoints;
    const GameSession &m_session;
    const OptionsRecord &m_options;
    QString m_configDir;
    QList<SetEntry> m_sets;
    QList<int> m_offered;
};
