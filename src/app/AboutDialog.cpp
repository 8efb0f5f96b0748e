// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/AboutDialog.h"

#include <QMessageBox>

using namespace Qt::Literals::StringLiterals;

namespace AboutDialog {

void open(QWidget *parent)
{
    auto *box = new QMessageBox(QMessageBox::Information, u"О программе"_s,
                                u"Vatrel v" VATREL_VERSION "\ncreated by the Vatrel developers"_s,
                                QMessageBox::Ok, parent);
    box->setObjectName(u"about"_s);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

} // namespace AboutDialog
