// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

struct OptionsRecord;

// How the pages are shown: with or without pictures (the game view and every extra window),
// the window bar under the toolbar or above the status line, and a character's full information
// in place of the game's own page.
class DisplaySettings {
public:
    explicit DisplaySettings(OptionsRecord &record) : m_record(&record) {}

    bool picturesOff() const;
    void setPicturesOff(bool off);
    bool windowBarOnTop() const;
    void setWindowBarOnTop(bool onTop);
    bool alwaysFullInfo() const;
    void setAlwaysFullInfo(bool on);

private:
    OptionsRecord *m_record;
};
