// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QValidator>

// For a field stored in windows-1251: an edit that brings in a character the code page cannot
// hold is refused as a whole (typed or pasted), so what is stored is what the field shows. The
// field's inputRejected() tells when to say so.
class Windows1251Validator : public QValidator {
    Q_OBJECT

public:
    explicit Windows1251Validator(QObject *parent = nullptr);

    State validate(QString &input, int &pos) const override;

    // What a field with this validator says of a refused edit.
    static QString refusalText();
};
