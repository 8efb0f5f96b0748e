// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "extrawindows/FullInfoRedirect.h"

#include "gamesite/GameEndpoints.h"
#include "gamesite/GameUrlText.h"

#include <optional>

namespace {

// The value that follows the first `fragment` in `address`, up to the next field or the
// fragment, and what comes after it; none when `fragment` is not there.
struct ValueAndRest {
    QString value;
    QString rest;
};

std::optional<ValueAndRest> after(const QString &address, const QString &fragment)
{
    const qsizetype at = address.indexOf(fragment);
    if (at < 0)
        return std::nullopt;
    const qsizetype start = at + fragment.size();
    qsizetype end = start;
    while (end < address.size() && address[end] != u'&' && address[end] != u'#')
        ++end;
    return ValueAndRest{address.mid(start, end - start), address.mid(end)};
}

// `url` with the rest of the original address after it, as that address had it.
QUrl followedBy(const QUrl &url, const QString &rest)
{
    if (!url.isValid() || rest.isEmpty())
        return url;
    return QUrl::fromEncoded(url.toEncoded() + rest.toUtf8());
}

} // namespace

QUrl FullInfoRedirect::target(const QString &address, const GameEndpoints &endpoints)
{
    // The value is cut from an encoded address; the builders escape what they are given. The
    // address's other fields pass as they stand.
    if (const auto login = after(address, endpoints.infoByLoginFragment())) {
        return followedBy(endpoints.altInfoByLoginUrl(GameUrlText::decodeValue(login->value)),
                          login->rest);
    }
    if (const auto id = after(address, endpoints.infoFragment()))
        return followedBy(endpoints.altInfoByIdUrl(GameUrlText::decodeValue(id->value)), id->rest);
    return {};
}
