// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "base/Result.h"
#include "chatjournal/JournalQuery.h"
#include "chatjournal/JournalSettings.h"
#include "ui/ToolPanel.h"

#include <QString>

#include <functional>

class ChatJournal;
class JournalHighlightDelegate;
class JournalResultsModel;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QSpinBox;
class QTableView;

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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createSearchControls();
    void createResults();
    void createSettingsControls();
    void createButtons();
    void chainTabOrder(const QList<QWidget *> &order);

    JournalQuery queryOfControls() const;
    void showStatus(const QString &text);
    // What the results hold now: how many, whether more follow, or the journal's error.
    void resultsChange();
    // The line's sender, for its nick cell only.
    void nickCellActivate(const QModelIndex &index);
    void exportClick();
    void clearJournalClick();
    // Writes every line the current search finds to `path`; how many, or the error.
    Result<int> exportTo(const QString &path);

    ChatJournal &m_journal;
    JournalSettings &m_settings;
    std::function<QString()> m_chooseSavePath;
    std::function<bool()> m_confirmClear;

    QLineEdit *m_searchBox = nullptr;
    QPushButton *m_find = nullptr;
    QCheckBox *m_privateOnly = nullptr;
    QLineEdit *m_nick = nullptr;
    QCheckBox *m_fromDay = nullptr;
    QDateEdit *m_fromDate = nullptr;
    QCheckBox *m_toDay = nullptr;
    QDateEdit *m_toDate = nullptr;
    QTableView *m_results = nullptr;
    JournalResultsModel *m_model = nullptr;
    JournalHighlightDelegate *m_highlight = nullptr;
    QLabel *m_status = nullptr;
    QCheckBox *m_enabled = nullptr;
    QSpinBox *m_retention = nullptr;
    QCheckBox *m_notices = nullptr;
    QPushButton *m_export = nullptr;
    QPushButton *m_clearJournal = nullptr;
    QPushButton *m_close = nullptr;
};
