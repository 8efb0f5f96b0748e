// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "login/StoredCharacter.h"

#include <QString>
#include <QStringList>

#include <optional>

struct OptionsRecord;

// The stored game characters of the settings record: slots 0..CharacterCount-1, in the order
// they were added.
namespace CharacterRoster {

// Adds a character in the next free slot, cut to what its fields hold. False, and the record
// unchanged, when all six slots are used or the login or the password is empty.
bool add(OptionsRecord &options, const QString &login, const QString &password,
         const QString &cityServer);

// Removes the character of slot `index`; the later ones move up one slot. The login and
// password bytes of every slot it passes are overwritten with "q" first, so no character of
// the deleted or of a moved password stays behind in the record. False, and the record
// unchanged, for an index that is not a used slot.
bool remove(OptionsRecord &options, int index);

// How many characters of windows-1251 a slot holds of a login and of a password: a longer one
// would be stored cut, and no login from the slot could work.
int loginCapacity();
int passwordCapacity();

// How many slots are used.
int count(const OptionsRecord &options);
// The character of slot `slot`, whole; none for a slot that is not used.
std::optional<StoredCharacter> character(const OptionsRecord &options, int slot);

// Whether a slot holds `password` as it is: no longer than its capacity, all windows-1251.
bool fitsPassword(const QString &password);
// Puts `password` in slot `slot`. False, and the slot unchanged, for a password it cannot hold
// as it is (a cut or changed password would fail every login) or a slot that is not used.
bool setPassword(OptionsRecord &options, int slot, const QString &password);
// Leaves slot `slot` with no password, its bytes filled as a deleted slot's are, so nothing of
// the password stays in the record: for a password kept elsewhere.
void forgetPassword(OptionsRecord &options, int slot);
// The first used slot of the character `login` on `cityServer`; none when no slot has it.
std::optional<int> findSlot(const OptionsRecord &options, const QString &login,
                            const QString &cityServer);

// The logins of the used slots, in slot order.
QStringList logins(const OptionsRecord &options);
// The login of slot `slot`; empty for no slot (GameSession::NoSlot) or one past the record's.
QString login(const OptionsRecord &options, int slot);

} // namespace CharacterRoster
