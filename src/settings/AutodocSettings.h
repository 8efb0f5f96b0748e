// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "settings/AutodocFilter.h"

struct OptionsRecord;

// The autodoc's filter: the alignments and the level range of the players it offers to treat.
class AutodocSettings {
public:
    explicit AutodocSettings(OptionsRecord &record) : m_record(&record) {}

    AutodocFilter filter() const;
    // The record keeps each level in one byte: 0..255.
    void setFilter(const AutodocFilter &filter);

private:
    OptionsRecord *m_record;
};
