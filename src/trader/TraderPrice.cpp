// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "trader/TraderPrice.h"

#include <QLocale>

#include <cmath>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kDivisionByZero = u"Деление на ноль: долговечность не может быть равна 0"_s;
// The base leaves 64 bits only when the exponent is large: the maximum wear far above the
// durability. A price in cents leaves them from a base of about 10^17 on, or a huge percentage.
const QString kBaseOutOfRange = u"Результат вне допустимого диапазона: максимальный износ "
                                u"слишком велик для такой долговечности"_s;
const QString kPriceOutOfRange = u"Результат вне допустимого диапазона: слишком большая цена"_s;

// The nearest 64-bit integer, halves to even (the default rounding mode); none when the
// value is not finite or its nearest integer does not fit.
std::optional<qint64> nearest(long double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const long double rounded = std::nearbyint(value);
    constexpr long double kLimit = 9223372036854775808.0L; // 2^63
    if (rounded < -kLimit || rounded >= kLimit)
        return std::nullopt;
    return static_cast<qint64>(rounded);
}

} // namespace

TraderPrice::TraderPrice(int price, int durability, int wear, int maxWear)
    : m_price(price), m_durability(durability), m_wear(wear), m_maxWear(maxWear)
{}

bool TraderPrice::needsRepair() const
{
    return 2 * qint64(m_wear) > m_maxWear;
}

Result<qint64> TraderPrice::base() const
{
    if (m_durability == 0)
        return Result<qint64>::failure(kDivisionByZero);
    const long double price = m_price;
    const long double durability = m_durability;
    // The wear's tenth is taken off both inside the exponent and from the price.
    const long double wearTenth = m_wear / 10.0L;
    const long double t = ((m_maxWear - wearTenth) - durability) / durability * 100 / 15;
    const long double value = price - (1 - std::exp(t)) * 0.2L * price - wearTenth;
    const std::optional<qint64> rounded = nearest(value);
    if (!rounded)
        return Result<qint64>::failure(kBaseOutOfRange);
    return Result<qint64>::success(*rounded);
}

Result<QString> TraderPrice::text(int percentage) const
{
    const Result<qint64> value = base();
    if (!value.ok())
        return Result<QString>::failure(value.error());
    const double share =
        static_cast<double>(static_cast<long double>(value.value()) * percentage / 100);
    const std::optional<qint64> cents = nearest(static_cast<long double>(share) * 100);
    if (!cents)
        return Result<QString>::failure(kPriceOutOfRange);
    return Result<QString>::success(
        format(static_cast<double>(static_cast<long double>(*cents) / 100)));
}

QString TraderPrice::format(double value)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', 15);
}
