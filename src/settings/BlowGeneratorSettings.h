// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPoint>

struct OptionsRecord;

// Where the player left the blow generator's button, in the main window's client area.
class BlowGeneratorSettings {
public:
    explicit BlowGeneratorSettings(OptionsRecord &record) : m_record(&record) {}

    QPoint place() const;
    // The record keeps each coordinate in 16 bits.
    void setPlace(QPoint place);

private:
    OptionsRecord *m_record;
};
