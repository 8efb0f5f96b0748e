// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringView>
#include <QUrl>

// Addresses for the game are built as text and go out as windows-1251 bytes, as the game's
// windows-1251 pages send them.
namespace GameUrlText {

// The address `text` as a URL for Browser::navigate. Printable ASCII stays as it is except the
// characters an address cannot carry raw (space " # < > \ ^ ` { | }), which are escaped; a "%"
// stays when two hex digits follow it (an escape already made) and becomes "%25" otherwise. Every
// other character is escaped as its windows-1251 byte; one the code page cannot hold is sent as
// "?" (%3F). "#" is escaped too: our addresses are built by concatenation and never mean a
// fragment, so a "#" in a chat line reaches the server. The result is invalid when the host is
// (an empty city label gives "http://.domain/..."); navigating to it does nothing.
QUrl toUrl(QStringView text);

// A value from outside (a nick) made safe to put into a query: its windows-1251 bytes, every
// byte other than A-Z a-z 0-9 "-._~" written as %XX (upper-case hex). It can then neither add a
// parameter nor end the address; a plain ASCII nick comes out unchanged.
QString encodeValue(QStringView value);

// A path from outside (a page a game page names) for the start of a relative address: as
// encodeValue, but "/" stays. "main.pl" and "/magic/use.pl" come out unchanged; a "?", "#",
// ":" or "&" is escaped, so the path can neither add a query nor become a script or another
// site's address.
QString encodePath(QStringView path);

// The reverse, for a value cut from an event's address: each %XX becomes its byte, the bytes
// are read as windows-1251. A "%" without two hex digits after it stays as it is.
QString decodeValue(QStringView encoded);

} // namespace GameUrlText
