// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "login/StoredCharacter.h"
#include "ui/ToolPanel.h"

#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
struct OptionsRecord;

// The character manager "characterManager": the list of stored characters, and the form that adds
// one or deletes the selected one. It stays where it is opened: no drag.
class CharacterManagerPanel : public ToolPanel {
    Q_OBJECT

public:
    // `cities` are the eight city labels offered for a new character.
    CharacterManagerPanel(OptionsRecord &options, const QStringList &cities,
                          QWidget *parent = nullptr);

    // Rebuilds the list from the record.
    void showCharacters();
    // Selects the first city label, as opening the panel does.
    void selectFirstCity();

    // "Добавить": a character from the edits and the selected city. A full list or an empty
    // login or password changes nothing, and the edits keep their text.
    void addClick();
    // "Удалить": the selected character; nothing when none is selected.
    void deleteClick();
    // "Закрыть".
    void closeClick();

Q_SIGNALS:
    // A character was added or deleted; the list is already rebuilt.
    void charactersChanged();
    // The character of `slot` was added; the one `removed` was deleted (the later ones moved up).
    void characterAdded(int slot);
    void characterRemoved(const StoredCharacter &removed);

protected:
    void hideEvent(QHideEvent *event) override;

private:
    OptionsRecord &m_options;
    QLabel *m_refused; // under the password: an edit was refused
    QListWidget *m_list;
    QLineEdit *m_login;
    QLineEdit *m_password;
    QComboBox *m_cities;
};
