// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sets/EquipmentSets.h"

#include "base/ErrorReport.h"
#include "browser/Browser.h"
#include "gamesite/GameEndpoints.h"
#include "gamesite/GameFrames.h"
#include "gamesite/GameSession.h"
#include "sets/SetsFile.h"
#include "sets/SetsPage.h"
#include "settings/OptionsRecord.h"

#include <QPointer>

EquipmentSets::EquipmentSets(Browser &temp2, Browser &wb, const GameEndpoints &endpoints,
                             const GameSession &session, const OptionsRecord &options,
                             const QString &configDir, QObject *parent)
    : QObject(parent), m_temp2(temp2), m_wb(wb), m_endpoints(endpoints), m_session(session),
      m_options(options), m_configDir(configDir), m_kits(SetsFile::Entries)
{
    connect(&temp2, &Browser::documentComplete, this, &EquipmentSets::temp2DocumentComplete);
}

void EquipmentSets::refresh()
{
    // Before a game page has told the city there is nowhere to send to.
    if (!m_session.cityServer().isEmpty())
        m_temp2.navigate(m_endpoints.inventoryUrl(m_session.cityServer()));
}

void EquipmentSets::putOn(int entry)
{
    if (m_session.cityServer().isEmpty() || entry < 0 || entry >= m_kits.size() ||
        m_kits[entry].code.isEmpty())
        return;
    m_temp2.navigate(m_endpoints.putOnSetUrl(m_session.cityServer(), m_kits[entry].code));
}

void EquipmentSets::takeOffAll()
{
    if (!m_session.cityServer().isEmpty())
        m_temp2.navigate(m_endpoints.takeOffAllUrl(m_session.cityServer()));
}

Status EquipmentSets::LoadKits(int slot)
{
    const Result<std::optional<SetsFile::Content>> file = SetsFile::read(m_configDir, slot);
    // Sets of another character (the slot was given to someone else) are never offered.
    if (!file.ok() || !file.value() || file.value()->owner != expectedOwner()) {
        setOffered({});
        return file.ok() ? Status::success() : Status::failure(file.error());
    }
    m_kits = file.value()->entries;
    QList<int> offered;
    for (int i = 0; i < m_kits.size(); ++i) {
        if (m_kits[i].inUse())
            offered.append(i);
    }
    setOffered(offered);
    return Status::success();
}

void EquipmentSets::temp2DocumentComplete(const QString &url)
{
    if (url.contains(m_endpoints.inventoryFragment()))
        readInventory();
    else
        reloadMainFrame(); // the answer to a put-on or a take-off
}

void EquipmentSets::readInventory()
{
    m_temp2.rootHtml(FrameRef::top(),
                     [self = QPointer<EquipmentSets>(this)](const DomResult<QString> &html) {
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
                         const Status loaded = self->LoadKits(slot);
                         if (!loaded.ok())
                             ErrorReport::log(loaded.error());
                     });
}

void EquipmentSets::reloadMainFrame()
{
    m_wb.location(GameFrames::mainGame(),
                  [self = QPointer<EquipmentSets>(this)](const DomResult<QString> &url) {
                      if (!self || !url.ok())
                          return;
                      const qsizetype query = url.value().indexOf(u'?');
                      self->m_wb.setLocation(GameFrames::mainGame(),
                                             query < 0 ? url.value() : url.value().first(query),
                                             ignoreFailure<std::monostate>);
                  });
}

QString EquipmentSets::expectedOwner() const
{
    const int slot = m_session.characterSlot();
    if (slot < 0 || slot >= OptionsRecord::MaxCharacters)
        return {};
    return m_options.Logins[slot].text();
}

void EquipmentSets::setOffered(QList<int> offered)
{
    m_offered = std::move(offered);
    Q_EMIT offeredChanged();
}
