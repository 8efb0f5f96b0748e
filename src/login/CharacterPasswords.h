// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "login/StoredCharacter.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class PasswordStore;
struct OptionsRecord;

// Where the characters' passwords are kept: in the desktop's keyring where one answers and the
// player keeps them there (the default), else in the settings record as they always were. The
// record's slot of a password kept in the keyring holds none, its bytes filled as a deleted
// slot's are, so the file keeps nothing of it; every other byte of the record stays as it was.
//
// A password leaves the record only once the keyring has it and gave it back unchanged; a
// keyring that fails leaves it in the record. Two slots of the same character on the same city
// server would share one item, so such a pair keeps its passwords in the record.
class CharacterPasswords : public QObject {
    Q_OBJECT

public:
    // A slot's password, or why none could be had (Russian, for the player).
    struct Lookup {
        std::optional<QString> password;
        QString why;
    };
    using LookupCallback = std::function<void(const Lookup &)>;

    // `store` may be null: there is no keyring, and the record keeps every password.
    CharacterPasswords(OptionsRecord &options, PasswordStore *store, QObject *parent = nullptr);

    // The keyring's item of a character: its key keeps apart the same login on two city
    // servers, its label is what a person who opens the keyring reads.
    static QString itemKey(const StoredCharacter &character);
    static QString itemLabel(const StoredCharacter &character);

    bool keyringAvailable() const;
    // The player's choice; the passwords go to the keyring only where one is available too.
    bool keepInKeyring() const { return m_keepInKeyring; }
    bool inKeyring() const { return keyringAvailable() && m_keepInKeyring; }
    // Where the passwords are kept, in one sentence for the settings panel; the characters
    // whose passwords still wait in the record for the keyring are named.
    QString placeText() const;

    // At start, with the choice read from its file: where the passwords go to the keyring,
    // those still in the record are moved there.
    void start(bool keepInKeyring);
    // The player's choice changed: on moves the record's passwords to the keyring, off brings
    // the keyring's back into the record.
    void setKeepInKeyring(bool keep);

    // The character manager added the character of `slot`, or removed `character`.
    void characterAdded(int slot);
    void characterRemoved(const StoredCharacter &character);

    // The password of `slot`: from the record at once, else from the keyring when it answers.
    // Never an empty password: a missing item or a locked keyring gives the reason instead.
    void passwordFor(int slot, LookupCallback done);
    // A password the player typed for `character` when none could be had, kept where the
    // choice says; in the record when the keyring does not take it.
    void keep(const StoredCharacter &character, const QString &password);

Q_SIGNALS:
    // A password went into or out of the record.
    void placeChanged();

private:
    void moveToKeyring(int slot);
    void bringBack(int slot);
    // Whether another used slot holds the same character on the same city server.
    bool shared(const StoredCharacter &character) const;
    void forgetMatching(const StoredCharacter &character, const QString &password);

    OptionsRecord &m_options;
    PasswordStore *m_store;
    bool m_keepInKeyring = true;
};
