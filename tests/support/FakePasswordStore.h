// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "keyring/PasswordStore.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <optional>

// A keyring in memory. It answers as the desktop's does, on a later turn of the event loop,
// or only when released (hold()), so that a test can act while an answer is on its way.
class FakePasswordStore : public QObject, public PasswordStore {
    Q_OBJECT

public:
    struct Item {
        QString label;
        QString password;
    };

    bool isAvailable = true;
    QMap<QString, Item> items;
    // When set, every call of that kind answers this instead of doing its work.
    std::optional<Answer> writeAnswer;
    std::optional<Answer> readAnswer;
    std::optional<Answer> removeAnswer;
    // A keyring that takes a password and gives back another.
    bool readsBackChanged = false;
    // The calls made, "read KEY", "write KEY", "remove KEY", in order.
    QStringList calls;

    bool available() const override { return isAvailable; }
    void read(const QString &key, Callback done) override;
    void write(const QString &key, const QString &label, const QString &password,
               Callback done) override;
    void remove(const QString &key, Callback done) override;

    // Keeps every answer back until release(), also those of calls made while releasing.
    void hold() { m_holding = true; }
    void stopHolding() { m_holding = false; }
    // Gives the answers kept back so far, in the order of the calls.
    void release();
    int pending() const { return int(m_pending.size()); }

private:
    void answerLater(std::function<void()> answer);

    bool m_holding = false;
    QList<std::function<void()>> m_pending;
};
