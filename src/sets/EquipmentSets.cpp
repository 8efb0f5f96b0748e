// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sets/EquipmentSets.h"

#include "base/ErrorReport.h"
#include "browser/Browser.h"
#include "gamesite/GameEndpoints.h"
#include "gamesite/GameFrames.h"
#include "gamesite/GameSession.h"
#include "login/CharacterRoster.h"
#include "sets/SetsFile.h"
#include "sets/SetsPage.h"
#include "settings/OptionsRecord.h"

#include <QPointer>

EquipmentSets::EquipmentSets(Browser &setsBrowser, Browser &gameBrowser,
                             const GameEndpoints &endpoints, const GameSession &session,
                             const OptionsRecord &options, const QString &configDir,
                             QObject *parent)
    : QObject(parent), m_setsBrowser(setsBrowser), m_gameBrowser(gameBrowser),
      m_endpoints(endpoints), m_session(session), m_options(options), m_configDir(configDir),
      m_sets(SetsFile::Entries)
{
    connect(&setsBrowser, &Browser::documentComplete, this,
            &EquipmentSets::setsBrowserDocumentComplete);
}

void EquipmentSets::refresh()
{
    // Before a game page has told the city there is nowhere to send to.
    if (!m_session.cityServer().isEmpty())
        m_setsBrowser.navigate(m_endpoints.inventoryUrl(m_session.cityServer()));
}

void EquipmentSets::putOn(int entry)
{
    if (m_session.cityServer().isEmpty() || entry < 0 || entry >= m_sets.size() ||
        m_sets[entry].code.isEmpty())
        return;
    m_setsBrowser.navigate(m_endpoints.putOnSetUrl(m_session.cityServer(), m_sets[entry].code));
}

void EquipmentSets::takeOffAll()
{
    if (!m_session.cityServer().isEmpty())
        m_setsBrowser.navigate(m_endpoints.takeOffAllUrl(m_session.cityServer()));
}

Status EquipmentSets::loadSetsFile(int slot)
{
    const Result<std::optional<SetsFile::Content>> file = SetsFile::read(m_configDir, slot);
    // Sets of another character (the slot was given to someone else) are never offered.
    if (!file.ok() || !file.value() || file.value()->owner != expectedOwner()) {
        setOffered({});
        return file.ok() ? Status::success() : Status::failure(file.error());
    }
    m_sets = file.value()->entries;
    QList<int> offered;
    for (int i = 0; i < m_sets.size(); ++i) {
        if (m_sets[i].inUse())
            offered.append(i);
    }
    setOffered(offered);
    return Status::success();
}

void EquipmentSets::setsBrowserDocumentComplete(const QString &url)
{
    if (url.contains(m_endpoints.inventoryFragment()))
        readInventory();
    else
        reloadMainFrame(); // the answer to a put-on or a take-off
}

void EquipmentSets::readInventory()
{
    m_setsBrowser.rootHtml(
        FrameRef::top(), [self = QPointer<EquipmentSets>(this)](const DomResult<QString> &html) {
            // A page that cannot be read changes nothing: the sets on offer stay those
            // of the file.
            if (!self || !html.ok())
                return;
            const int slot = self->m_session.characterSlot();
            const QList<SetEntry> sets = SetsPage::read(html.value());
            const Status written =
                SetsFile::write(self->m_configDir, slot, self->expectedOwner(), sets);
            // The menu is built from the file either way, so it never offers what the
            // file lacks.
            if (!written.ok())
                ErrorReport::log(written.error());
            const Status loaded = self->loadSetsFile(slot);
            if (!loaded.ok())
                ErrorReport::log(loaded.error());
        });
}

void EquipmentSets::reloadMainFrame()
{
    m_gameBrowser.location(GameFrames::mainGame(), [self = QPointer<EquipmentSets>(this)](
                                                       const DomResult<QString> &url) {
        if (!self || !url.ok())
            return;
        const qsizetype query = url.value().indexOf(u'?');
        self->m_gameBrowser.setLocation(GameFrames::mainGame(),
                                        query < 0 ? url.value() : url.value().first(query),
                                        ignoreFailure<std::monostate>);
    });
}

QString EquipmentSets::expectedOwner() const
{
    return CharacterRoster::login(m_options, m_session.characterSlot());
}

void EquipmentSets::setOffered(QList<int> offered)
{
    m_offered = std::move(offered);
    Q_EMIT offeredChanged();
}
