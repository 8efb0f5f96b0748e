// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tray/RestorePasswordWindow.h"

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
    setObjectName(u"traypass1"_s);
    setWindowTitle(u"Пароль на восстановление"_s);
    setAccessibleName(u"Пароль на восстановление"_s);
    setFixedSize(154, 22);
    m_edit = PanelControls::lineEdit(u"Edit1"_s, {0, 0, 153, 21}, this);
    m_edit->setEchoMode(QLineEdit::Password);
    m_edit->setAccessibleName(u"Пароль на восстановление"_s);
    setFocusProxy(m_edit);
    m_timer.setObjectName(u"Timer1"_s);
    m_timer.setInterval(ShownMilliseconds);
    m_timer.setTimerType(Qt::PreciseTimer); // the ten seconds as the player counts them
    connect(&m_timer, &QTimer::timeout, this, &RestorePasswordWindow::Timer1Timer);
    connect(m_edit, &QLineEdit::textChanged, this, &RestorePasswordWindow::Edit1Change);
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
    m_edit->setFocus();
}

void RestorePasswordWindow::Timer1Timer()
{
    close();
}

void RestorePasswordWindow::showEvent(QShowEvent *event)
{
    m_timer.start();
    QWidget::showEvent(event);
}

void RestorePasswordWindow::hideEvent(QHideEvent *event)
{
    m_timer.stop();
    QWidget::hideEvent(event);
}

void RestorePasswordWindow::Edit1Change(const QString &text)
{
    const QString password = m_password();
    if (password.isEmpty() || text != password)
        return;
    Q_EMIT restoreRequested();
    hide();
    m_edit->clear();
}
