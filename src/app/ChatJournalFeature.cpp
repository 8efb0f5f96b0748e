// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/ChatJournalFeature.h"

#include "browser/Browser.h"
#include "chat/ChatSender.h"
#include "chatjournal/JournalSettingsFile.h"
#include "gamesite/GameFrames.h"

ChatJournalFeature::ChatJournalFeature(const QString &configDir, Browser &gameBrowser,
                                       ChatSender &sender,
                                       std::function<ChatCapture::Where()> whereNow,
                                       QObject *parent)
    : QObject(parent), m_settingsPath(configDir + JournalSettingsFile::fileName()),
      m_journal(configDir + journalFileName()), m_capture(std::move(whereNow)),
      m_gameBrowser(gameBrowser)
{
    connect(&m_capture, &ChatCapture::captured, &m_journal, &ChatJournal::record);
    connect(&m_journal, &ChatJournal::failed, this, &ChatJournalFeature::failed);
    connect(&m_capture, &ChatCapture::privateLineToCharacter, this,
            &ChatJournalFeature::privateLineToCharacter);
    connect(&sender, &ChatSender::lineGoing, &m_capture, &ChatCapture::expectOwnLine);
    connect(&gameBrowser, &Browser::linesAdded, this,
            [this](const FrameRef &frame, const QStringList &lines) {
                if (frame == GameFrames::chatMessages())
                    m_capture.capture(lines);
            });
}

void ChatJournalFeature::start()
{
    const Result<JournalSettings> read = JournalSettingsFile::read(m_settingsPath);
    if (read.ok())
        m_settings = read.value();
    else
        Q_EMIT failed(read.error()); // the defaults hold, and the file stays as it is
    openIfOn();
    // Private lines are told even with the journal off, so the frame is watched in any case.
    m_gameBrowser.watchAddedLines(GameFrames::chatMessages());
}

void ChatJournalFeature::applySettings()
{
    const Status saved = JournalSettingsFile::write(m_settingsPath, m_settings);
    if (!saved.ok())
        Q_EMIT failed(saved.error());
    openIfOn();
}

void ChatJournalFeature::openIfOn()
{
    // The journal opens when it is switched on, at start as later: a journal that failed is
    // tried again then, and told of again if it fails again. A change of another setting tries
    // nothing, so the same failure is not told over and over.
    const bool switchedOn = m_settings.enabled && !m_wasOn;
    m_wasOn = m_settings.enabled;
    m_journal.setEnabled(m_settings.enabled);
    if (switchedOn)
        m_journal.startOpening(m_settings.retentionDays);
}
