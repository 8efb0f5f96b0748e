// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "login/CharacterRoster.h"

#include "base/Windows1251.h"
#include "settings/OptionsRecord.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace CharacterRoster {

namespace {

// Slots in use; a count above the capacity (a damaged record) never reaches past the arrays.
int usedSlots(const OptionsRecord &options)
{
    return std::min<int>(options.CharacterCount, OptionsRecord::MaxCharacters);
}

// The length byte and the text of `from`; the bytes after the text stay as they are.
template <int Capacity>
void copyText(CountedString<Capacity> &to, const CountedString<Capacity> &from)
{
    const int length = from.usedLength();
    std::memcpy(to.bytes, from.bytes, std::size_t(length));
    to.length = quint8(length);
}

template <int Capacity>
void overwrite(CountedString<Capacity> &text)
{
    std::memset(text.bytes, 'q', Capacity);
}

} // namespace

int loginCapacity()
{
    return std::remove_reference_t<decltype(OptionsRecord::Logins[0])>::capacity;
}

int passwordCapacity()
{
    return std::remove_reference_t<decltype(OptionsRecord::Passwords[0])>::capacity;
}

bool add(OptionsRecord &options, const QString &login, const QString &password,
         const QString &cityServer)
{
    if (options.CharacterCount > OptionsRecord::MaxCharacters - 1)
        return false;
    if (login.isEmpty() || password.isEmpty())
        return false;
    const int slot = options.CharacterCount;
    options.Logins[slot].setText(login);
    options.Passwords[slot].setText(password);
    options.Cities[slot].setText(cityServer);
    options.CharacterCount += 1;
    return true;
}

bool remove(OptionsRecord &options, int index)
{
    const int count = usedSlots(options);
    if (index < 0 || index >= count)
        return false;
    // Every slot from the deleted one on is wiped before the next moves into it, so the file
    // keeps no character of a deleted or moved password, not even after a shorter text.
    for (int j = index; j < count; ++j) {
        overwrite(options.Logins[j]);
        overwrite(options.Passwords[j]);
        if (j < OptionsRecord::MaxCharacters - 1) {
            copyText(options.Logins[j], options.Logins[j + 1]);
            copyText(options.Passwords[j], options.Passwords[j + 1]);
            copyText(options.Cities[j], options.Cities[j + 1]);
        }
    }
    options.CharacterCount = quint8(count - 1);
    return true;
}

bool fitsPassword(const QString &password)
{
    return password.size() <= passwordCapacity() && Windows1251::holds(password);
}

int count(const OptionsRecord &options)
{
    return usedSlots(options);
}

std::optional<StoredCharacter> character(const OptionsRecord &options, int slot)
{
    if (slot < 0 || slot >= usedSlots(options))
        return std::nullopt;
    return StoredCharacter{options.Logins[slot].text(), options.Passwords[slot].text(),
                           options.Cities[slot].text()};
}

bool setPassword(OptionsRecord &options, int slot, const QString &password)
{
    if (slot < 0 || slot >= usedSlots(options) || password.isEmpty() || !fitsPassword(password))
        return false;
    overwrite(options.Passwords[slot]);
    options.Passwords[slot].setText(password);
    return true;
}

void forgetPassword(OptionsRecord &options, int slot)
{
    if (slot < 0 || slot >= usedSlots(options))
        return;
    overwrite(options.Passwords[slot]);
    options.Passwords[slot].length = 0;
}

std::optional<int> findSlot(const OptionsRecord &options, const QString &login,
                            const QString &cityServer)
{
    for (int slot = 0; slot < usedSlots(options); ++slot) {
        if (options.Logins[slot].text() == login && options.Cities[slot].text() == cityServer)
            return slot;
    }
    return std::nullopt;
}

QStringList logins(const OptionsRecord &options)
{
    QStringList logins;
    const int count = usedSlots(options);
    logins.reserve(count);
    for (int slot = 0; slot < count; ++slot)
        logins.append(options.Logins[slot].text());
    return logins;
}

QString login(const OptionsRecord &options, int slot)
{
    if (slot < 0 || slot >= OptionsRecord::MaxCharacters)
        return {};
    return options.Logins[slot].text();
}

} // namespace CharacterRoster
