// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/SettingsPanel.h"

#include "ui/PanelControls.h"
#include "ui/WindowStyle.h"
#include "ui/Windows1251Validator.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace {

// The panel's check boxes stand in one column, each 17 high.
QCheckBox *checkBox(const QString &name, const QString &caption, int top, QWidget *parent)
{
    return PanelControls::checkBox(name, caption, {16, top, 300, 17}, parent);
}

} // namespace

SettingsPanel::SettingsPanel(OptionsRecord &options, QWidget *parent)
    : ToolPanel(u"settings"_s, u"Настройки"_s, QRect(187, 264, 329, 233), true, parent),
      m_tray(options), m_display(options)
{
    addCaption(u"settingsCaption"_s, u"Настройки"_s);
    m_minimizeToTray = checkBox(u"minimizeToTray"_s, u"Сворачиваться в трэй"_s, 32, this);
    m_minimizeToTray->setGeometry(16, 32, 170, 17);
    m_noTray = new QLabel(u"Нет области уведомлений: окно сворачивается как обычно"_s, this);
    m_noTray->setObjectName(u"noTrayLabel"_s);
    m_noTray->setGeometry(188, 4, 136, 46); // beside the caption, clear of the password line
    m_noTray->setWordWrap(true);
    m_noTray->setStyleSheet(WindowStyle::warningSheet());
    m_noTray->hide();

    auto *traypassLabel = new QLabel(u"Пароль на восстановление"_s, this);
    traypassLabel->setObjectName(u"restorePasswordLabel"_s);
    traypassLabel->setGeometry(34, 54, 280, 15);
    m_restorePassword = new QLineEdit(this);
    m_restorePassword->setObjectName(u"restorePassword"_s);
    m_restorePassword->setGeometry(34, 72, 145, 18);
    m_restorePassword->setFrame(false);
    m_restorePassword->setStyleSheet(WindowStyle::editBackgroundSheet());
    m_restorePassword->setEchoMode(QLineEdit::Password);
    m_restorePassword->setMaxLength(TraySettings::RestorePasswordCapacity);
    // The record keeps the password in windows-1251: a character it cannot hold would be
    // stored as "?", and the password could never be typed back.
    m_restorePassword->setValidator(new Windows1251Validator(m_restorePassword));
    m_restorePassword->setAccessibleDescription(Windows1251Validator::refusalText());
    traypassLabel->setBuddy(m_restorePassword);
    m_passwordRefused = new QLabel(Windows1251Validator::refusalText(), this);
    m_passwordRefused->setObjectName(u"restorePasswordRefused"_s);
    m_passwordRefused->setGeometry(34, 90, 290, 14); // under the password line
    m_passwordRefused->setWordWrap(true);
    m_passwordRefused->setStyleSheet(WindowStyle::warningSheet());
    m_passwordRefused->hide();

    m_picturesOff = checkBox(u"picturesOff"_s, u"Отключить картинки"_s, 104, this);
    m_windowBarOnTop = checkBox(u"windowBarOnTop"_s, u"Панель с кнопками вверху"_s, 128, this);
    m_alwaysFullInfo =
        checkBox(u"alwaysFullInfo"_s, u"Всегда показывать полную информацию"_s, 152, this);
    m_keepPasswordsInKeyring =
        checkBox(u"keepPasswordsInKeyring"_s, u"Хранить пароли в связке ключей"_s, 176, this);
    m_passwordPlace = new QLabel(this);
    m_passwordPlace->setObjectName(u"passwordPlace"_s);
    m_passwordPlace->setGeometry(34, 194, 204, 34); // beside the close button
    m_passwordPlace->setWordWrap(true);
    m_passwordPlace->setTextFormat(Qt::PlainText);
    addCloseButton(u"settingsClose"_s, u"Закрыть"_s);

    connect(m_minimizeToTray, &QCheckBox::toggled, this, &SettingsPanel::minimizeToTrayClick);
    connect(m_restorePassword, &QLineEdit::textChanged, this,
            &SettingsPanel::restorePasswordChange);
    connect(m_restorePassword, &QLineEdit::inputRejected, m_passwordRefused, &QLabel::show);
    connect(m_picturesOff, &QCheckBox::toggled, this, &SettingsPanel::picturesOffClick);
    connect(m_windowBarOnTop, &QCheckBox::toggled, this, &SettingsPanel::windowBarOnTopClick);
    connect(m_alwaysFullInfo, &QCheckBox::toggled, this, &SettingsPanel::alwaysFullInfoClick);
    connect(m_keepPasswordsInKeyring, &QCheckBox::toggled, this,
            &SettingsPanel::keepPasswordsInKeyringClick);
}

void SettingsPanel::applyOptions()
{
    // Read every value first: a handler writes its field back as the box changes.
    const bool tray = m_tray.minimizeToTray();
    const bool picturesOff = m_display.picturesOff();
    const bool windowBarOnTop = m_display.windowBarOnTop();
    const bool fullInfo = m_display.alwaysFullInfo();
    const QString restorePassword = m_tray.restorePassword();

    const QSignalBlocker blockTray(m_minimizeToTray), blockPass(m_restorePassword),
        blockPictures(m_picturesOff), blockWindowBar(m_windowBarOnTop), blockInfo(m_alwaysFullInfo);
    m_minimizeToTray->setChecked(tray);
    m_restorePassword->setText(restorePassword);
    m_picturesOff->setChecked(picturesOff);
    m_windowBarOnTop->setChecked(windowBarOnTop);
    m_alwaysFullInfo->setChecked(fullInfo);
    minimizeToTrayClick();
    picturesOffClick();
    windowBarOnTopClick();
    alwaysFullInfoClick();
}

void SettingsPanel::showTrayAvailable(bool available)
{
    m_noTray->setVisible(!available);
}

void SettingsPanel::showPasswordPlace(bool keyringAvailable, bool keepInKeyring,
                                      const QString &place)
{
    const QSignalBlocker block(m_keepPasswordsInKeyring);
    m_keepPasswordsInKeyring->setChecked(keyringAvailable && keepInKeyring);
    m_keepPasswordsInKeyring->setEnabled(keyringAvailable);
    m_passwordPlace->setText(place);
    m_keepPasswordsInKeyring->setAccessibleDescription(place);
}

void SettingsPanel::keepPasswordsInKeyringClick()
{
    Q_EMIT keepPasswordsInKeyringChanged(m_keepPasswordsInKeyring->isChecked());
}

void SettingsPanel::minimizeToTrayClick()
{
    m_tray.setMinimizeToTray(m_minimizeToTray->isChecked());
    m_restorePassword->setEnabled(m_minimizeToTray->isChecked());
}

void SettingsPanel::restorePasswordChange()
{
    m_tray.setRestorePassword(m_restorePassword->text());
}

void SettingsPanel::hideEvent(QHideEvent *event)
{
    m_passwordRefused->hide(); // said until the panel closes
    ToolPanel::hideEvent(event);
}

void SettingsPanel::picturesOffClick()
{
    m_display.setPicturesOff(m_picturesOff->isChecked());
    Q_EMIT picturesOffChanged(m_picturesOff->isChecked());
}

void SettingsPanel::windowBarOnTopClick()
{
    m_display.setWindowBarOnTop(m_windowBarOnTop->isChecked());
    Q_EMIT windowBarOnTopChanged(m_windowBarOnTop->isChecked());
}

void SettingsPanel::alwaysFullInfoClick()
{
    m_display.setAlwaysFullInfo(m_alwaysFullInfo->isChecked());
}
