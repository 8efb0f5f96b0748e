// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "quickmagic/MagicTable.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace {

// The text between an argument's quotes: everything up to and including its first quote goes,
// then its next quote and everything after it. An argument without quotes stays as collected.
QString unquoted(QString field)
{
    const qsizetype open = field.indexOf(u'\'');
    if (open >= 0)
        field.remove(0, open + 1);
    const qsizetype close = field.indexOf(u'\'');
    if (close >= 0)
        field.truncate(close);
    return field;
}

} // namespace

MagicTable MagicTable::scan(QStringView html)
{
    MagicTable table;
    if (table.scanCalls(html, u"magicklogin(", 4))
        (void)table.scanCalls(html, u"UseMagick(", 5);
    for (MagicRow &row : table.m_rows) {
        row.caption = unquoted(row.caption);
        row.page = unquoted(row.page);
        row.UseValue = unquoted(row.UseValue);
        row.NValue = unquoted(row.NValue);
    }
    return table;
}

bool MagicTable::scanCalls(QStringView html, QStringView call, int arguments)
{
    // The call's name cannot overlap itself, so the next call is searched after this one's name.
    for (qsizetype at = html.indexOf(call); at >= 0; at = html.indexOf(call, at + call.size())) {
        if (m_rows.size() == MaxRows)
            return false;
        // The arguments run from the parenthesis to the end of the text: a comma starts the
        // next one, and the last one ends at the comma after it (or at the end of the text).
        std::array<QString, 5> fields;
        qsizetype from = at + call.size();
        for (int j = 0; j < arguments; ++j) {
            const qsizetype comma = html.indexOf(u',', from);
            fields[j] = html.sliced(from, (comma < 0 ? html.size() : comma) - from).toString();
            if (comma < 0)
                break;
            from = comma + 1;
        }
        // Of a five-argument call the 4th is dropped and the 5th is the row's last value.
        m_rows.append({fields[0], fields[1], fields[2], fields[arguments - 1]});
    }
    return true;
}
