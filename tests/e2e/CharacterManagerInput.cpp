// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CharacterManagerInput.h"

#include "app/MainWindow.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

bool addCharacterByHand(MainWindow &window, const QString &login, const QString &password,
                        const QString &city)
{
    auto *open = window.findChild<QAction *>(u"charactersAction"_s);
    if (!open)
        return false;
    open->trigger();
    auto *loginEdit = window.findChild<QLineEdit *>(u"characterLogin"_s);
    auto *passwordEdit = window.findChild<QLineEdit *>(u"characterPassword"_s);
    auto *cities = window.findChild<QComboBox *>(u"characterCity"_s);
    auto *add = window.findChild<QPushButton *>(u"addCharacter"_s);
    if (!loginEdit || !passwordEdit || !cities || !add || !loginEdit->isVisible())
        return false;
    for (const auto &[edit, text] :
         {std::pair{loginEdit, login}, std::pair{passwordEdit, password}}) {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        // keyClicks takes Latin-1 only; a key event may carry any text.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        if (edit->text() != text)
            return false;
    }
    cities->setCurrentIndex(cities->findText(city));
    if (cities->currentText() != city)
        return false;
    QTest::mouseClick(add, Qt::LeftButton);
    return true;
}
