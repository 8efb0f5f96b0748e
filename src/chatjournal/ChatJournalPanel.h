// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "chatjournal/JournalSettings.h"
#include "ui/ToolPanel.h"

#include <QString>

#include <functional>

class ChatJournal;

// "Журнал чата": searches the journal and shows what it found, newest first, page by page;
// exports the results, empties the journal and holds the journal's settings.
class ChatJournalPanel : public ToolPanel {
    Q_OBJECT

public:
    ChatJournalPanel(ChatJournal &journal, JournalSettings &settings, QWidget *parent);

    // Searches again with the panel's query, as "Найти" does.
    void refresh();
    // Shows `settings` in the panel's controls.
    void showSettings();

    // The file "Экспорт" writes to; by default a save dialog asks. Empty: nothing is written.
    void setSavePathChooser(std::function<QString()> choose);
    // Whether "Очистить журнал" may go on; by default a question asks.
    void setClearConfirmation(std::function<bool()> confirm);

Q_SIGNALS:
    // The player double-clicked a line's nick.
    void infoRequested(const QString &nick);
    // A setting was changed in the panel; `settings` holds it already.
    void settingsChanged();

private:
    ChatJournal &m_journal;
    JournalSettings &m_settings;
};
