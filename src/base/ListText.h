// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QStringList>

// The list format of "inv.txt" and "inv2.txt": lines split at CR LF, a lone CR or a lone LF,
// no empty line made by a break at the very end; written with CR LF after every line.
namespace ListText {

QStringList parse(QByteArrayView bytes);
QByteArray serialize(const QStringList &lines);

// `text` as one line of a line-based file, in windows-1251 and ended by CR LF, flattened first.
QByteArray encodeLine(QString text);

// `text` made fit for one line of a line-based file: what the files' readers take for the end
// of a line (CR, LF) or of the whole file (0x1A, Ctrl-Z) becomes a space. Kept, a pasted one
// would shift every later line, or cut them all off.
QString flattenLine(QString text);

} // namespace ListText
