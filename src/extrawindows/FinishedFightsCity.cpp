// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "extrawindows/FinishedFightsCity.h"

#include <algorithm>

namespace {

constexpr QStringView kCity = u"city";

bool isLabelCharacter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           c == u'-';
}

} // namespace

QString FinishedFightsCity::find(QStringView bodyHtml)
{
    qsizetype found = bodyHtml.indexOf(u"city</TD>");
    if (found < 0)
        found = bodyHtml.indexOf(u"city</td>");
    if (found < 0)
        return {};
    QString reversed;
    for (qsizetype i = found - 1; i >= 0 && bodyHtml[i] != u'>'; --i) {
        if (bodyHtml[i] != u' ')
            reversed.append(bodyHtml[i]);
    }
    std::reverse(reversed.begin(), reversed.end());
    const QString city = reversed.append(kCity);
    return std::all_of(city.cbegin(), city.cend(), isLabelCharacter) ? city : QString();
}
