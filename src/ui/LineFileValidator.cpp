// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/LineFileValidator.h"

#include "base/ListText.h"
#include "base/Windows1251.h"
#include "ui/Windows1251Validator.h"

#include <QLineEdit>
#include <QToolTip>

LineFileValidator::LineFileValidator(QObject *parent) : QValidator(parent) {}

QValidator::State LineFileValidator::validate(QString &input, int &) const
{
    input = ListText::flattenLine(input); // one character for one: the cursor stays
    return Windows1251::holds(input) ? Acceptable : Invalid;
}

void LineFileValidator::attachTo(QLineEdit *field)
{
    field->setValidator(new LineFileValidator(field));
    field->setAccessibleDescription(Windows1251Validator::refusalText());
    QObject::connect(field, &QLineEdit::inputRejected, field, [field] {
        QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())),
                           Windows1251Validator::refusalText(), field);
    });
}
