// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "login/CharacterPasswords.h"

#include "base/ErrorReport.h"
#include "keyring/PasswordStore.h"
#include "login/CharacterRoster.h"
#include "settings/OptionsRecord.h"

#include <QPointer>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace {

using Answer = PasswordStore::Answer;

QString whyNone(Answer answer)
{
    switch (answer) {
    case Answer::Missing:
        return u"Связка ключей не дала пароль этого персонажа: его там нет, или она заперта."_s;
    case Answer::Locked:
        return u"Связка ключей заперта."_s;
    case Answer::Done:
        return u"В связке ключей пустой пароль этого персонажа."_s;
    case Answer::NoKeyring:
    case Answer::Failed:
        break;
    }
    return u"Связка ключей не ответила."_s;
}

} // namespace

CharacterPasswords::CharacterPasswords(OptionsRecord &options, PasswordStore *store,
                                       QObject *parent)
    : QObject(parent), m_options(options), m_store(store)
{}

QString CharacterPasswords::itemKey(const StoredCharacter &character)
{
    // A city server is a host label, which has no "@": the key splits one way only.
    return character.login + u'@' + character.cityServer;
}

QString CharacterPasswords::itemLabel(const StoredCharacter &character)
{
    return u"Vatrel: %1 (%2)"_s.arg(character.login, character.cityServer);
}

bool CharacterPasswords::keyringAvailable() const
{
    return m_store != nullptr && m_store->available();
}

QString CharacterPasswords::placeText() const
{
    if (!keyringAvailable())
        return u"Связки ключей нет: пароли хранятся в файле настроек."_s;
    if (!m_keepInKeyring)
        return u"Пароли хранятся в файле настроек."_s;
    // Those the keyring has not taken yet (it refused them, or is still writing) are named.
    QStringList waiting;
    for (int slot = 0; slot < CharacterRoster::count(m_options); ++slot) {
        const std::optional<StoredCharacter> character =
            CharacterRoster::character(m_options, slot);
        if (!character->password.isEmpty())
            waiting.append(character->login);
    }
    if (waiting.isEmpty())
        return u"Пароли хранятся в связке ключей."_s;
    return u"Пароли хранятся в связке ключей; в файле настроек пока: %1."_s.arg(
        waiting.join(u", "_s));
}

void CharacterPasswords::start(bool keepInKeyring)
{
    m_keepInKeyring = keepInKeyring;
    if (!inKeyring())
        return;
    for (int slot = 0; slot < CharacterRoster::count(m_options); ++slot)
        moveToKeyring(slot);
}

void CharacterPasswords::setKeepInKeyring(bool keep)
{
    if (keep == m_keepInKeyring)
        return;
    m_keepInKeyring = keep;
    Q_EMIT placeChanged();
    if (!keyringAvailable())
        return;
    for (int slot = 0; slot < CharacterRoster::count(m_options); ++slot) {
        if (keep)
            moveToKeyring(slot);
        else
            bringBack(slot);
    }
}

void CharacterPasswords::characterAdded(int slot)
{
    if (inKeyring())
        moveToKeyring(slot);
}

void CharacterPasswords::characterRemoved(const StoredCharacter &character)
{
    if (!keyringAvailable() ||
        CharacterRoster::findSlot(m_options, character.login, character.cityServer))
        return; // the same character on the same server stays, and may need the item
    m_store->remove(itemKey(character), [login = character.login](const PasswordStore::Reply &r) {
        if (r.answer != Answer::Done)
            ErrorReport::log(u"Пароль персонажа %1 не удалён из связки ключей: %2"_s.arg(
                login, whyNone(r.answer)));
    });
}

void CharacterPasswords::passwordFor(int slot, LookupCallback done)
{
    const std::optional<StoredCharacter> character = CharacterRoster::character(m_options, slot);
    if (!character) {
        done({std::nullopt, u"Такого персонажа нет."_s});
        return;
    }
    if (!character->password.isEmpty()) {
        done({character->password, {}});
        return;
    }
    if (!keyringAvailable()) {
        done({std::nullopt, u"Пароль этого персонажа не сохранён, а связки ключей нет."_s});
        return;
    }
    QPointer<CharacterPasswords> self(this);
    m_store->read(itemKey(*character),
                  [self, done = std::move(done)](const PasswordStore::Reply &reply) {
                      if (!self)
                          return;
                      if (reply.answer == Answer::Done && !reply.password.isEmpty())
                          done({reply.password, {}});
                      else
                          done({std::nullopt, whyNone(reply.answer)});
                  });
}

void CharacterPasswords::keep(const StoredCharacter &character, const QString &password)
{
    if (password.isEmpty())
        return;
    const auto intoRecord = [this, character, password] {
        const std::optional<int> slot =
            CharacterRoster::findSlot(m_options, character.login, character.cityServer);
        if (slot && CharacterRoster::setPassword(m_options, *slot, password))
            Q_EMIT placeChanged();
    };
    if (!inKeyring() || shared(character)) {
        intoRecord();
        return;
    }
    QPointer<CharacterPasswords> self(this);
    m_store->write(itemKey(character), itemLabel(character), password,
                   [self, character, intoRecord](const PasswordStore::Reply &reply) {
                       if (!self || reply.answer == Answer::Done)
                           return;
                       ErrorReport::log(u"Пароль персонажа %1 сохранён в файле настроек: %2"_s.arg(
                           character.login, whyNone(reply.answer)));
                       intoRecord();
                   });
}

void CharacterPasswords::moveToKeyring(int slot)
{
    const std::optional<StoredCharacter> character = CharacterRoster::character(m_options, slot);
    if (!character || character->password.isEmpty() || shared(*character))
        return;
    // The record keeps the password until the keyring gives back what it was given.
    QPointer<CharacterPasswords> self(this);
    const QString key = itemKey(*character);
    const auto failed = [login = character->login](Answer answer) {
        ErrorReport::log(
            u"Пароль персонажа %1 остался в файле настроек: %2"_s.arg(login, whyNone(answer)));
    };
    m_store->write(
        key, itemLabel(*character), character->password,
        [self, key, character = *character, failed](const PasswordStore::Reply &written) {
            if (!self)
                return;
            if (written.answer != Answer::Done) {
                failed(written.answer);
                return;
            }
            self->m_store->read(key, [self, character, failed](const PasswordStore::Reply &read) {
                if (!self)
                    return;
                if (read.answer != Answer::Done || read.password != character.password) {
                    failed(read.answer == Answer::Done ? Answer::Failed : read.answer);
                    return;
                }
                self->forgetMatching(character, character.password);
            });
        });
}

void CharacterPasswords::forgetMatching(const StoredCharacter &character, const QString &password)
{
    const std::optional<int> slot =
        CharacterRoster::findSlot(m_options, character.login, character.cityServer);
    if (!slot) {
        // Removed while the keyring was writing: its item goes too.
        characterRemoved(character);
        return;
    }
    // A slot whose password changed meanwhile keeps the new one.
    const std::optional<StoredCharacter> now = CharacterRoster::character(m_options, *slot);
    if (!now || now->password != password || shared(character))
        return;
    CharacterRoster::forgetPassword(m_options, *slot);
    Q_EMIT placeChanged();
}

void CharacterPasswords::bringBack(int slot)
{
    const std::optional<StoredCharacter> character = CharacterRoster::character(m_options, slot);
    if (!character || !character->password.isEmpty())
        return;
    QPointer<CharacterPasswords> self(this);
    m_store->read(
        itemKey(*character), [self, character = *character](const PasswordStore::Reply &reply) {
            if (!self)
                return;
            if (reply.answer != Answer::Done || reply.password.isEmpty()) {
                ErrorReport::log(u"Пароль персонажа %1 остался в связке ключей: %2"_s.arg(
                    character.login, whyNone(reply.answer)));
                return;
            }
            if (!CharacterRoster::fitsPassword(reply.password)) {
                ErrorReport::log(u"Пароль персонажа %1 остался в связке ключей: файл настроек "
                                 u"не вмещает его"_s.arg(character.login));
                return;
            }
            const std::optional<int> now =
                CharacterRoster::findSlot(self->m_options, character.login, character.cityServer);
            const std::optional<StoredCharacter> held =
                now ? CharacterRoster::character(self->m_options, *now) : std::nullopt;
            if (held && held->password.isEmpty() &&
                CharacterRoster::setPassword(self->m_options, *now, reply.password))
                Q_EMIT self->placeChanged();
        });
}

bool CharacterPasswords::shared(const StoredCharacter &character) const
{
    int holders = 0;
    for (int slot = 0; slot < CharacterRoster::count(m_options); ++slot) {
        const std::optional<StoredCharacter> other = CharacterRoster::character(m_options, slot);
        if (other->login == character.login && other->cityServer == character.cityServer)
            ++holders;
    }
    return holders > 1;
}
