// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Windows1251Validator.h"

#include "base/Windows1251.h"

using namespace Qt::Literals::StringLiterals;

Windows1251Validator::Windows1251Validator(QObject *parent) : QValidator(parent) {}

QValidator::State Windows1251Validator::validate(QString &input, int &) const
{
    return Windows1251::holds(input) ? Acceptable : Invalid;
}

QString Windows1251Validator::refusalText()
{
    return u"Только знаки кодировки windows-1251"_s;
}
