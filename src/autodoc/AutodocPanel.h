// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "settings/AutodocSettings.h"
#include "ui/ToolPanel.h"

class Autodoc;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QSpinBox;
struct AutodocLists;

// "Автодок": the filter and the offer phrase, the list of players already offered, the refresh
// of the online list, the queue being served and the ignore list, and the switch.
class AutodocPanel : public ToolPanel {
    Q_OBJECT

public:
    AutodocPanel(Autodoc &autodoc, AutodocLists &lists, AutodocSettings settings,
                 QWidget *parent = nullptr);

    // The stored filter; the phrase and the lists from their files.
    void showOptions();
    void showLists();

private:
    void createFilterPage(QWidget *page);
    void createListsPage(QWidget *page);
    void createRefreshPage(QWidget *page);
    void createIgnorePage(QWidget *page);

    // The check boxes' handlers follow each box's state, however it changed (a click, the
    // keyboard, a screen reader's toggle, or the program).
    void enabledClick(bool checked);
    void refreshOnlineListClick(bool checked);
    // Any box or level of the filter changed: the filter is stored as the controls hold it.
    void storeFilter();
    void refreshIntervalChange(int seconds);
    void offerPhraseChange(const QString &phrase);
    void removeOfferedClick();
    void clearOfferedClick();
    void addIgnoredClick();
    void removeIgnoredClick();

    void showSwitches();
    void showOffered();
    void showQueue();
    void showIgnoreList();

    Autodoc &m_autodoc;
    AutodocLists &m_lists;
    AutodocSettings m_settings;
    QCheckBox *m_grey, *m_dark, *m_neutral, *m_light;
    QSpinBox *m_minLevel, *m_maxLevel;
    QLineEdit *m_phrase;
    QListWidget *m_offeredList;
    QCheckBox *m_refreshOnlineList;
    QListWidget *m_queue;
    QListWidget *m_ignoreList;
    QLineEdit *m_ignoreNick;
    QCheckBox *m_enabled;
};
