// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tray/RestorePasswordWindow.h"

#include "base/Windows1251.h"
#include "ui/PanelControls.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

RestorePasswordWindow::RestorePasswordWindow(std::function<QString()> password, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_password(std::move(password))
{
    setObjectName(u"restorePasswordWindow"_s);
    setWindowTitle(u"Пароль на восстановление"_s);
    setAccessibleName(u"Пароль на восстановление"_s);
    setFixedSize(154, 22);
    m_passwordEdit = PanelControls::lineEdit(u"password"_s, {0, 0, 153, 21}, this);
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    m_passwordEdit->setAccessibleName(u"Пароль на восстановление"_s);
    setFocusProxy(m_passwordEdit);
    m_closeTimer.setObjectName(u"closeTimer"_s);
    m_closeTimer.setInterval(ShownMilliseconds);
    m_closeTimer.setTimerType(Qt::PreciseTimer); // the ten seconds as the player counts them
    connect(&m_closeTimer, &QTimer::timeout, this, &RestorePasswordWindow::closeTimerTimeout);
    connect(m_passwordEdit, &QLineEdit::textChanged, this, &RestorePasswordWindow::passwordChange);
}

void RestorePasswordWindow::showAt(const QPoint &place)
{
    // Kept on the screen: above the icon suits a tray at the bottom; for a tray at the top,
    // whose icon is less than the offset from the screen's edge, it goes below the icon.
    QPoint at = place;
    const QPoint icon = place + QPoint(110, 40); // where the click was
    if (const QScreen *screen = QGuiApplication::screenAt(icon)) {
        const QRect room = screen->availableGeometry();
        if (at.y() < room.top())
            at.setY(icon.y() + 16);
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - width() + 1)));
        at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() - height() + 1)));
    }
    move(at);
    show();
    raise();
    activateWindow();
    m_passwordEdit->setFocus();
}

void RestorePasswordWindow::closeTimerTimeout()
{
    close();
}

void RestorePasswordWindow::showEvent(QShowEvent *event)
{
    m_closeTimer.start();
    QWidget::showEvent(event);
}

void RestorePasswordWindow::hideEvent(QHideEvent *event)
{
    m_closeTimer.stop();
    QWidget::hideEvent(event);
}

void RestorePasswordWindow::passwordChange(const QString &text)
{
    // Compared as the record keeps the password, in windows-1251, where a character the code
    // page cannot hold is "?": a password kept by an older version that let such characters in
    // comes back by typing it as it was set.
    const QString password = m_password();
    if (password.isEmpty() || Windows1251::encode(text) != Windows1251::encode(password))
        return;
    Q_EMIT restoreRequested();
    hide();
    m_passwordEdit->clear();
}
