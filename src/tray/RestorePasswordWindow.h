// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QTimer>
#include <QWidget>

#include <functional>

class QLineEdit;

// "restorePasswordWindow": the small borderless window at the tray icon that asks for the restore
// password. The program comes back the moment the typed text equals the password, without Enter.
// The window closes 10 seconds after it was shown, however much is typed; what was typed stays
// until a match clears it.
class RestorePasswordWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int ShownMilliseconds = 10000;

    // `password` gives the restore password as it is now.
    explicit RestorePasswordWindow(std::function<QString()> password, QWidget *parent = nullptr);

    // Shows the window with its top left at `place` (110, 40 up and left of the click), below
    // the click instead when that would leave the screen at its top, and moved as little as it
    // takes to lie on the screen; shown already, it only moves there (the time keeps counting from
    // its first showing).
    void showAt(const QPoint &place);

    QTimer &closeTimer() { return m_closeTimer; }
    void closeTimerTimeout();

Q_SIGNALS:
    // The password was typed: the program is to come back.
    void restoreRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void passwordChange(const QString &text);

    std::function<QString()> m_password;
    QLineEdit *m_passwordEdit;
    QTimer m_closeTimer;
};
