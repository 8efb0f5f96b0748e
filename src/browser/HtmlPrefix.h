// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The start of a document's HTML: all of it, or the part before a mark (Browser::rootHtmlUpTo).
struct HtmlPrefix {
    QString text;
    bool whole = true; // false: the HTML goes on after `text`

    friend bool operator==(const HtmlPrefix &, const HtmlPrefix &) = default;
};
