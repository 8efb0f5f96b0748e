// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// One magic the character's main page offers: its name, and the request that applies it
// (page + "?use=" + useValue + "&n=" + nValue + "&param=" + the target's nick).
struct MagicRow {
    QString caption;
    QString page;
    QString UseValue;
    QString NValue;

    friend bool operator==(const MagicRow &, const MagicRow &) = default;
};

// The magic of the last main page scanned: at most 30 rows, those of the page's
// "magicklogin(" calls first, then those of its "UseMagick(" calls, each in page order.
class MagicTable {
public:
    static constexpr int MaxRows = 30;

    // The calls of `html`, the main frame's root HTML. Arguments are split at every comma,
    // quoted or not; a quoted argument becomes the text between its quotes. "UseMagick(" has
    // one argument more, whose 4th is dropped.
    static MagicTable scan(QStringView html);

    const QList<MagicRow> &rows() const { return m_rows; }
    int magicCount() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }

    friend bool operator==(const MagicTable &, const MagicTable &) = default;

private:
    // The rows of one kind of call; false when the table filled up before the calls ended.
    bool scanCalls(QStringView html, QStringView call, int arguments);

    QList<MagicRow> m_rows;
};
