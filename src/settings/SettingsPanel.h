// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "settings/DisplaySettings.h"
#include "settings/TraySettings.h"
#include "ui/ToolPanel.h"

class QCheckBox;
class QLabel;
class QLineEdit;
struct OptionsRecord;

// The settings panel "settings". Each control stores its setting as it changes; the effects outside
// the panel are the main window's, told by the signals.
class SettingsPanel : public ToolPanel {
    Q_OBJECT

public:
    SettingsPanel(OptionsRecord &options, QWidget *parent);

    // Shows the record's values; each box's handler runs once with its value, so the effects
    // are applied as if the player had set them.
    void applyOptions();
    // Without a tray on the desktop, a note next to "Сворачиваться в трэй" says that
    // minimising stays ordinary.
    void showTrayAvailable(bool available);
    // Where the characters' passwords are kept, in `place`; the box "Хранить пароли в связке
    // ключей" shows the player's choice and can be used only where a keyring answers.
    void showPasswordPlace(bool keyringAvailable, bool keepInKeyring, const QString &place);

    void minimizeToTrayClick();
    void restorePasswordChange();
    void picturesOffClick();
    void windowBarOnTopClick();
    void alwaysFullInfoClick();
    void keepPasswordsInKeyringClick();

Q_SIGNALS:
    void picturesOffChanged(bool off);
    void windowBarOnTopChanged(bool onTop);
    void keepPasswordsInKeyringChanged(bool keep);

protected:
    void hideEvent(QHideEvent *event) override;

private:
    TraySettings m_tray;
    DisplaySettings m_display;
    QCheckBox *m_minimizeToTray;
    QLabel *m_noTray;
    QLineEdit *m_restorePassword;
    QLabel *m_passwordRefused; // says why a character did not go in
    QCheckBox *m_picturesOff;
    QCheckBox *m_windowBarOnTop;
    QCheckBox *m_alwaysFullInfo;
    QCheckBox *m_keepPasswordsInKeyring;
    QLabel *m_passwordPlace;
};
