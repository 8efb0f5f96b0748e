// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArrayView>
#include <QStringView>

#include <optional>

// Whole numbers as the program has always read them from files and edits: optional leading
// spaces, an optional sign, then decimal digits or "$" and hexadecimal digits, and nothing
// after. A decimal number must fit in 32 signed bits; a hexadecimal one takes all 32 bits
// ("$FFFFFFFF" is -1, "-$10" is -16).
namespace IntegerText {

std::optional<int> parse(QByteArrayView text);
std::optional<int> parse(QStringView text);

} // namespace IntegerText
