// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "base/Result.h"

#include <QString>
#include <QtGlobal>

// The worth of a worn item: a base value from its state price, durability and wear, and a
// price as a percentage of it, written as the player reads it. The steps run in 80-bit
// extended precision and round halves to even, so that the prices come out to the cent as
// players have always been quoted them.
class TraderPrice {
public:
    TraderPrice(int price, int durability, int wear, int maxWear);

    // Worn more than halfway.
    bool needsRepair() const;
    // The base value, or why it cannot be had: a durability of 0, or a value beyond 64 bits.
    Result<qint64> base() const;
    // The price for `percentage` of the base value, in the default locale's format.
    Result<QString> text(int percentage) const;

    // A price as the calculator shows it: up to 15 significant digits, no trailing zeros, no
    // group separators, the default locale's decimal separator.
    static QString format(double value);

private:
    int m_price;
    int m_durability;
    int m_wear;
    int m_maxWear;
};
