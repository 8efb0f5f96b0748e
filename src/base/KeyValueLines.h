// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>

// The "key=value" lines of a small UTF-8 settings file ("journal.ini", "passwords.ini",
// "zoom.ini"), in file order: each line with an "=" gives the text before the first one and
// the text after it, blanks trimmed (the '\r' of a Windows line end too); a line without one
// is skipped. A byte order mark at the start is dropped.
namespace KeyValueLines {

struct Line {
    QString key;
    QString value;
};

QList<Line> parse(QByteArrayView utf8);

} // namespace KeyValueLines
