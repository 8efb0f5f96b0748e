// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "base/Result.h"
#include "sets/SetEntry.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The equipment sets of one character slot, kept between runs: "<slot>.k", or "temp.k" for a
// login by hand, in the configuration directory. 41 lines, windows-1251, each ending in CR LF:
// the owner's login (empty in "temp.k"), then a name and a code for each of the 20 entries.
namespace SetsFile {

constexpr int Entries = 20;

QString fileName(int slot);

// The file's bytes. Entries past the 20th are left out, missing ones are written empty; a line
// break inside a name or a code becomes a blank, so every entry keeps its two lines.
QByteArray serialize(const QString &owner, const QList<SetEntry> &entries);

struct Content {
    QString owner;
    QList<SetEntry> entries; // always 20; lines missing at the end read as empty
};
// Lines end at CR LF, a lone CR or a lone LF; lines past the 41st are ignored.
Content parse(QByteArrayView bytes);

// Reads the file of `slot` in `dir`; none when it does not exist.
Result<std::optional<Content>> read(const QString &dir, int slot);
// Writes the file of `slot` whole, creating `dir` when it is missing.
Status write(const QString &dir, int slot, const QString &owner, const QList<SetEntry> &entries);

} // namespace SetsFile
