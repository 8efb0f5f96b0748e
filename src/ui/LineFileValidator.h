// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QValidator>

class QLineEdit;

// For a field whose text becomes a line of a windows-1251 text file (a phrase, a friend, the
// autodoc's offer): what would break the file is flattened as it comes in, typed, pasted or
// set (a line break or Ctrl-Z becomes a space), and an edit that brings in a character the
// code page cannot hold is refused as a whole. So what the session sends and shows is what the
// file holds after a restart.
class LineFileValidator : public QValidator {
    Q_OBJECT

public:
    explicit LineFileValidator(QObject *parent = nullptr);

    State validate(QString &input, int &pos) const override;

    // Gives `field` this validator; a refused edit is said at the field, and a screen reader
    // says the rule with the field.
    static void attachTo(QLineEdit *field);
};
