// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringView>

// The two sides of a fight line of the fight list, "Ann [10], Bob [9] против Cat [8] »» ...".
// The literal "Null" stands for a side that could not be read.
struct FightSides {
    QString left, right;
};

// left: everything before the blank before the first "против" (empty when "против" starts the
// line or follows its first character); right: everything after "против" and the blank after
// it, up to and including the first "»" of the first "»»". No "против": both "Null"; no "»»"
// after it: right is "Null".
FightSides splitFightLine(QStringView line);

// One private prefix per player of `side`, then `phrase`: "private [Ann] private [Bob] phrase".
// A player is the text up to a blank followed by "["; his "[level]" and the two characters
// after its "]" (", ") are skipped. Text after the last player's "[" pair (the blank before
// "»") adds nobody, so a side without " [" gives the phrase alone, as does an empty side. A
// blank at the very end has no "[" after it and is part of that dropped text; a " [" without a
// "]" after it ends the side once its player is added. Blank means the space character.
// A side of "Null" gives "Неизвестная строка." without the phrase.
QString buildPrivateCommand(QStringView side, const QString &phrase);
