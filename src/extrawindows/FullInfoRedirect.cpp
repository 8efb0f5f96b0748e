// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "extrawindows/FullInfoRedirect.h"

#include "gamesite/GameEndpoints.h"
#include "gamesite/GameUrlText.h"

#include <optional>

namespace {

// What follows the first `fragment` in `address`; none when it is not there.
std::optional<QString> after(const QString &address, const QString &fragment)
{
    const qsizetype at = address.indexOf(fragment);
    if (at < 0)
        return std::nullopt;
    return address.mid(at + fragment.size());
}

} // namespace

QUrl FullInfoRedirect::target(const QString &address, const GameEndpoints &endpoints)
{
    // The rest is cut from an encoded address; the builders escape what they are given.
    if (const auto login = after(address, endpoints.infoByLoginFragment()))
        return endpoints.altInfoByLoginUrl(GameUrlText::decodeValue(*login));
    if (const auto id = after(address, endpoints.infoFragment()))
        return endpoints.altInfoByIdUrl(GameUrlText::decodeValue(*id));
    return {};
}
