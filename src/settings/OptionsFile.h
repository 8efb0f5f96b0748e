// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "base/Result.h"
#include "settings/OptionsRecord.h"

#include <QString>

// "options.vtl": the settings record as its bytes, the passwords scrambled.
namespace OptionsFile {

struct LoadResult {
    enum class Status {
        Loaded,
        Missing,
        Damaged,
        Failed
    };
    Status status = Status::Missing;
    OptionsRecord record = OptionsRecord::defaults(); // the defaults unless Loaded
    QString message;                                  // why Damaged or Failed
};

// Reads the record and unscrambles its passwords. A missing file gives the defaults; so does a
// damaged one (too short, or counts that the record cannot hold), which is never used as read.
LoadResult loadOptions(const QString &path, quint8 passwordKey);

// Writes the record with its passwords scrambled, readable by its owner only. The record in
// memory is not touched, so its passwords can never be scrambled twice.
Status saveOptions(const QString &path, const OptionsRecord &record, quint8 passwordKey);

} // namespace OptionsFile
