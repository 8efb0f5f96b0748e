// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "base/Result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Reads a text file line by line and number by number, the way "fraz.vtl" and "friends.vtl"
// have always been read: a line ends at CR, and one LF right after the CR is skipped (a lone LF
// belongs to the line); byte 0x1A ends the file wherever it stands.
class SequentialReader {
public:
    explicit SequentialReader(QByteArray bytes);

    // True at the end of the bytes or at a 0x1A byte.
    bool atEnd() const;

    // The next line without its break, decoded from Windows-1251; empty at the end.
    QString readLine();

    // Skips blanks and line breaks, reads a signed decimal number (hexadecimal after "$") of at
    // most 32 characters ending at a blank or control character, then skips the rest of its
    // line. At the end the number is 0. Fails when the characters do not form a 32-bit number.
    Result<int> readNumber();

private:
    char peek() const { return m_bytes.at(m_pos); }
    // The bytes up to the next CR, which is passed with one LF right after it.
    QByteArrayView takeLine();

    QByteArray m_bytes;
    qsizetype m_end; // the first 0x1A, or the size
    qsizetype m_pos = 0;
};
