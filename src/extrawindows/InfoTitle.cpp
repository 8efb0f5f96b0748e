// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "extrawindows/InfoTitle.h"

namespace {

constexpr QStringView kInfo = u"Информация о";
constexpr QStringView kInfoWithBlank = u"Информация о ";
constexpr QStringView kClanInfo = u"Клан Eldvar: Информация о персонаже";
constexpr QStringView kClanInfoWithBlank = u"Клан Eldvar: Информация о ";

// The title less the clan phrase and its separator.
QString afterClanPhrase(const QString &title)
{
    return title.mid(kClanInfo.size() + 1);
}

} // namespace

QString InfoTitle::entryText(const QString &title)
{
    if (title.contains(kClanInfo))
        return afterClanPhrase(title);
    if (title.contains(kInfo))
        return title.mid(kInfoWithBlank.size());
    return title;
}

QString InfoTitle::targetNick(const QString &title)
{
    if (title.contains(kClanInfoWithBlank))
        return afterClanPhrase(title);
    return title.mid(kInfoWithBlank.size());
}

bool InfoTitle::isInfoPage(QStringView title)
{
    return title.contains(kInfoWithBlank);
}
