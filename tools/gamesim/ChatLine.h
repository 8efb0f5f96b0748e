// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

namespace gamesim {

// One chat line as the server received it.
struct ChatLine {
    QString speaker;
    // The nicks of the leading "private [nick] " prefixes, in order; empty for a public line.
    QStringList recipients;
    QString message; // the text after the prefixes; the whole text for a public line
    QString text;    // the decoded text as it arrived
};

} // namespace gamesim
