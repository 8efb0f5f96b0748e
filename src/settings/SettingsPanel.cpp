// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/SettingsPanel.h"

#include "settings/OptionsRecord.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace {

QCheckBox *checkBox(const QString &name, const QString &caption, int top, QWidget *parent)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setGeometry(16, top, 300, 17);
    return box;
}

} // namespace

SettingsPanel::SettingsPanel(OptionsRecord &options, QWidget *parent)
    : ToolPanel(u"opt"_s, QRect(187, 264, 329, 233), true, parent), m_options(options)
{
    addCaption(u"optCaption"_s, u"Настройки"_s);
    m_tray = checkBox(u"CheckBox1"_s, u"Сворачиваться в трэй"_s, 32, this);
    m_tray->setGeometry(16, 32, 170, 17);
    m_noTray = new QLabel(u"Нет области уведомлений: окно сворачивается как обычно"_s, this);
    m_noTray->setObjectName(u"noTrayLabel"_s);
    m_noTray->setGeometry(188, 4, 136, 46); // beside the caption, clear of the password line
    m_noTray->setWordWrap(true);
    m_noTray->setStyleSheet(u"color: #7F0000; font-size: 8pt;"_s);
    m_noTray->hide();

    auto *traypassLabel = new QLabel(u"Пароль на восстановление"_s, this);
    traypassLabel->setObjectName(u"traypassLabel"_s);
    traypassLabel->setGeometry(34, 54, 280, 15);
    m_traypass = new QLineEdit(this);
    m_traypass->setObjectName(u"traypass"_s);
    m_traypass->setGeometry(34, 72, 145, 18);
    m_traypass->setFrame(false);
    m_traypass->setStyleSheet(u"background-color: #EFEFEF;"_s); // 15724527
    m_traypass->setEchoMode(QLineEdit::Password);
    m_traypass->setMaxLength(15);
    traypassLabel->setBuddy(m_traypass);

    m_picturesOff = checkBox(u"CheckBox5"_s, u"Отключить картинки"_s, 104, this);
    m_panelOnTop = checkBox(u"CheckBox6"_s, u"Панель с кнопками вверху"_s, 128, this);
    m_fullInfo = checkBox(u"CheckBox17"_s, u"Всегда показывать полную информацию"_s, 152, this);
    addCloseButton(u"Button9"_s, u"Закрыть"_s);

    connect(m_tray, &QCheckBox::toggled, this, &SettingsPanel::CheckBox1Click);
    connect(m_traypass, &QLineEdit::textChanged, this, &SettingsPanel::traypassChange);
    connect(m_picturesOff, &QCheckBox::toggled, this, &SettingsPanel::CheckBox5Click);
    connect(m_panelOnTop, &QCheckBox::toggled, this, &SettingsPanel::CheckBox6Click);
    connect(m_fullInfo, &QCheckBox::toggled, this, &SettingsPanel::CheckBox17Click);
}

void SettingsPanel::applyOptions()
{
    // Read every value first: a handler writes its field back as the box changes.
    const bool tray = m_options.MinimizeToTray;
    const bool picturesOff = m_options.PicturesOff;
    const bool panelOnTop = m_options.ButtonPanelOnTop;
    const bool fullInfo = m_options.AlwaysFullInfo;
    const QString restorePassword = m_options.RestorePassword.text();

    const QSignalBlocker blockTray(m_tray), blockPass(m_traypass), blockPictures(m_picturesOff),
        blockPanel(m_panelOnTop), blockInfo(m_fullInfo);
    m_tray->setChecked(tray);
    m_traypass->setText(restorePassword);
    m_picturesOff->setChecked(picturesOff);
    m_panelOnTop->setChecked(panelOnTop);
    m_fullInfo->setChecked(fullInfo);
    CheckBox1Click();
    CheckBox5Click();
    CheckBox6Click();
    CheckBox17Click();
}

void SettingsPanel::showTrayAvailable(bool available)
{
    m_noTray->setVisible(!available);
}

void SettingsPanel::CheckBox1Click()
{
    m_options.MinimizeToTray = m_tray->isChecked();
    m_traypass->setEnabled(m_tray->isChecked());
}

void SettingsPanel::traypassChange()
{
    m_options.RestorePassword.setText(m_traypass->text().left(15));
}

void SettingsPanel::CheckBox5Click()
{
    m_options.PicturesOff = m_picturesOff->isChecked();
    Q_EMIT picturesOffChanged(m_picturesOff->isChecked());
}

void SettingsPanel::CheckBox6Click()
{
    m_options.ButtonPanelOnTop = m_panelOnTop->isChecked();
    Q_EMIT buttonPanelOnTopChanged(m_panelOnTop->isChecked());
}

void SettingsPanel::CheckBox17Click()
{
    m_options.AlwaysFullInfo = m_fullInfo->isChecked();
}
