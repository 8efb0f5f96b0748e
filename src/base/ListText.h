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

// `text` as one line of a line-based file, in windows-1251 and ended by CR LF. A line break
// inside it (a pasted one, say) becomes a space: kept, it would shift every later line.
QByteArray encodeLine(QString text);

} // namespace ListText
