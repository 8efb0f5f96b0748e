// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>
#include <QStringView>

// The nicks a chat line addresses: the chat's prefixes "private [" and "to [" write each nick in
// square brackets. Inside brackets a "[" is part of the nick; outside them a "]" is ignored; a
// bracket still open at the end of the line is dropped. Nicks come in their order in the line,
// the empty one ("[]") included.
namespace BracketedNicks {

QStringList find(QStringView text);

} // namespace BracketedNicks
