// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "trader/TraderCalculation.h"

#include "base/ErrorReport.h"
#include "base/IntegerText.h"
#include "trader/TraderPrice.h"

using namespace Qt::Literals::StringLiterals;

namespace TraderCalculation {

namespace {

// -1 has always stood for "not a number" here, so a typed -1 is no number either.
std::optional<int> number(const QString &text)
{
    const std::optional<int> value = IntegerText::parse(text);
    if (!value || *value == -1)
        return std::nullopt;
    return value;
}

std::optional<int> itemInput(const QString &text, const QString &error, bool *allValid)
{
    const std::optional<int> value = number(text);
    if (!value) {
        ErrorReport::report(error);
        *allValid = false;
    }
    return value;
}

} // namespace

std::optional<QStringList> run(const Inputs &inputs)
{
    bool valid = true;
    const auto price = itemInput(inputs.price, u"Некорректно введена цена"_s, &valid);
    const auto durability =
        itemInput(inputs.durability, u"Некорректно введена долговечность"_s, &valid);
    const auto wear = itemInput(inputs.wear, u"Некорректно введен износ"_s, &valid);
    const auto maxWear = itemInput(inputs.maxWear, u"Некорректно введен износ"_s, &valid);
    if (!valid)
        return std::nullopt;

    const TraderPrice item(*price, *durability, *wear, *maxWear);
    QStringList lines;
    if (item.needsRepair())
        lines.append(u"Рекомендуется починить вещь"_s);

    const struct {
        QString caption;
        const QString &percentText;
        int fallback;
    } prices[] = {{u"Рыночная цена предмета: "_s, inputs.marketPercent, 80},
                  {u"Цена для продажи: "_s, inputs.sellingPercent, 90},
                  {u"Цена для покупки: "_s, inputs.buyingPercent, 65}};
    for (const auto &row : prices) {
        const Result<QString> text = item.text(number(row.percentText).value_or(row.fallback));
        if (!text.ok()) {
            ErrorReport::report(text.error());
            break;
        }
        lines.append(row.caption + text.value() + u" кр"_s);
    }
    return lines;
}

} // namespace TraderCalculation
