// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The builders and readers of game addresses over arbitrary text: none may read past its
// input, an escaped value must read back as the code page keeps it, and a nick must never add a
// parameter or a fragment to the address it goes into.
#include "base/Windows1251.h"
#include "gamesite/CaptureCityServer.h"
#include "gamesite/GameEndpoints.h"
#include "gamesite/GameUrlText.h"
#include "gamesite/SiteSettings.h"

#include "FuzzCheck.h"

#include <cstdint>

using namespace Qt::Literals::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));

    captureCityServer(text);
    GameUrlText::decodeValue(text);

    const QByteArray encoded = GameUrlText::toUrl(text).toEncoded();
    for (const char c : encoded)
        check(uchar(c) > 0x20 && uchar(c) < 0x7F);

    const QString value = GameUrlText::encodeValue(text);
    check(GameUrlText::decodeValue(value) == Windows1251::decode(Windows1251::encode(text)));

    static const GameEndpoints endpoints{SiteSettings()};
    const QUrl info = endpoints.infoUrl(u"capital"_s, text);
    check(!info.hasFragment());
    check(!info.query().contains(u'&'));

    // Page text in a set's or a magic's address asks for nothing but its own value: the
    // address keeps its parameters, its scheme and its path's start.
    const QUrl putOn = endpoints.putOnSetUrl(u"capital"_s, text);
    check(!putOn.hasFragment());
    check(!putOn.query().contains(u'&'));
    const QString magic = GameEndpoints::magicPath(text, text, text, text);
    check(magic.count(u'?') == 1 && magic.count(u'&') == 2 && !magic.contains(u'#') &&
          !magic.contains(u':'));
    check(GameUrlText::decodeValue(GameUrlText::encodePath(text)) ==
          Windows1251::decode(Windows1251::encode(text)));
    return 0;
}
