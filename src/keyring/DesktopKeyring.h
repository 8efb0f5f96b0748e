// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "keyring/PasswordStore.h"

#include <QObject>

#include <optional>

// The desktop's keyring through QtKeychain: the freedesktop Secret Service (GNOME Keyring,
// KeePassXC, KWallet's own service) or KWallet, whichever the desktop runs. Every item lives
// under the program's id, DesktopKeyring::Service. Nothing of a password is logged.
class DesktopKeyring : public QObject, public PasswordStore {
    Q_OBJECT

public:
    static constexpr auto Service = "org.vatrel.Vatrel";

    explicit DesktopKeyring(QObject *parent = nullptr);

    // Asks the session's own bus once (never one D-Bus would launch for the display) whether a
    // keyring service runs or can be started there.
    bool available() const override;

    void read(const QString &key, Callback done) override;
    void write(const QString &key, const QString &label, const QString &password,
               Callback done) override;
    void remove(const QString &key, Callback done) override;

private:
    // QtKeychain names a Secret Service item after the service; this gives it `label`.
    void relabel(const QString &key, const QString &label, std::function<void()> done);

    mutable std::optional<bool> m_available;
};
