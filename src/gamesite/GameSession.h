// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>

// The run state that several features read: the city server the game browser shows and the
// character slot last logged in from the menu. One object for the whole run, handed to the
// features by reference.
class GameSession : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    static constexpr int NoSlot = -1;

    // The label of the city server ("capital"); empty until a game frame page is committed.
    const QString &cityServer() const { return m_cityServer; }
    void setCityServer(const QString &cityServer);

    // 0..5, or NoSlot after a login by hand ("Чужой компьютер") and before any login.
    int characterSlot() const { return m_characterSlot; }
    void setCharacterSlot(int slot) { m_characterSlot = slot; }

Q_SIGNALS:
    void cityServerChanged(const QString &cityServer);

private:
    QString m_cityServer;
    int m_characterSlot = NoSlot;
};
