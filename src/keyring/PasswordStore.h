// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <functional>

// A place for passwords outside the settings file: the desktop's keyring in the program
// (DesktopKeyring), a fake in the tests. An item is found by its key; its label is what a
// person who opens the keyring reads. Every call answers later, from the event loop, never
// inside the call: a keyring may first ask the person to unlock it.
class PasswordStore {
public:
    enum class Answer {
        Done,
        Missing,   // no item under the key
        Locked,    // the keyring is locked and stayed locked, or the person refused
        NoKeyring, // no keyring answers on this desktop
        Failed,    // anything else
    };
    struct Reply {
        Answer answer = Answer::Failed;
        QString password; // the item's password, for a read that is Done
    };
    using Callback = std::function<void(const Reply &)>;

    virtual ~PasswordStore() = default;

    // Whether a keyring runs on this desktop, known without asking the person anything.
    virtual bool available() const = 0;

    virtual void read(const QString &key, Callback done) = 0;
    // Adds the item, or replaces the password of the one under the same key.
    virtual void write(const QString &key, const QString &label, const QString &password,
                       Callback done) = 0;
    // Done also when there was no item.
    virtual void remove(const QString &key, Callback done) = 0;
};
