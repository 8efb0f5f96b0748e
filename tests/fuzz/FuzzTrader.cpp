// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The trader's calculator over arbitrary edit texts: its number reading must read as a slow
// reading of the same characters does and print back to the same number, and the memo must
// hold exactly the prices that can be had, an error reported for each input or price that
// cannot. The calculator reports errors on stderr too: run it with -close_fd_mask=2.
#include "base/ErrorReport.h"
#include "base/IntegerText.h"
#include "trader/TraderCalculation.h"
#include "trader/TraderPrice.h"

#include "FuzzCheck.h"
#include "SlowInteger.h"

#include <QLocale>

#include <cmath>
#include <cstdint>
#include <cstring>

using namespace Qt::Literals::StringLiterals;

namespace {

class CountingErrorReport : public ErrorReport {
public:
    QStringList texts;

protected:
    void show(const QString &text) override { texts.append(text); }
};

void checkNumberReading(QStringView text)
{
    const std::optional<int> value = IntegerText::parse(text);
    bool ascii = true;
    for (const QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    check(value == (ascii ? slowInteger(text.toLatin1()) : std::nullopt));
    if (value) {
        check(IntegerText::parse(QByteArray::number(*value)) == value);
        check(IntegerText::parse(u"$"_s + QString::number(quint32(*value), 16)) == value);
    }
}

// The item's figures straight from the bytes, so that every extreme is reached.
void checkPrice(int price, int durability, int wear, int maxWear, int percentage)
{
    const TraderPrice item(price, durability, wear, maxWear);
    check(item.needsRepair() == (2.0 * wear > double(maxWear)));
    const Result<qint64> base = item.base();
    check(durability != 0 || !base.ok());
    const Result<QString> text = item.text(percentage);
    check(base.ok() || !text.ok());
    if (!base.ok())
        return;
    check(item.text(0).ok() && item.text(0).value() == u"0"_s);
    if (std::abs(base.value()) < 1'000'000'000'000'000LL) {
        // A price of the whole value is the value, to the unit, while 15 digits hold it.
        check(item.text(100).ok() && item.text(100).value() == TraderPrice::format(base.value()));
    }
    if (text.ok()) {
        // To the cent of the share, give or take the rounding of a double.
        const long double share = static_cast<long double>(base.value()) * percentage / 100;
        bool read = false;
        const long double shown = QLocale().toDouble(text.value(), &read);
        check(read);
        check(std::fabs(shown - share) <= 0.0051L + std::fabs(share) * 1e-13L);
    }
}

void checkCalculation(const QStringList &fields)
{
    TraderCalculation::Inputs inputs;
    QString *const texts[] = {&inputs.price,        &inputs.durability,    &inputs.wear,
                              &inputs.maxWear,      &inputs.marketPercent, &inputs.sellingPercent,
                              &inputs.buyingPercent};
    for (qsizetype i = 0; i < 7 && i < fields.size(); ++i)
        *texts[i] = fields[i];

    // -1 is no number to the calculator.
    const auto number = [](const QString &text) {
        const std::optional<int> value = IntegerText::parse(text);
        return value == -1 ? std::nullopt : value;
    };
    int invalid = 0;
    for (int i = 0; i < 4; ++i)
        invalid += number(*texts[i]) ? 0 : 1;

    CountingErrorReport errors;
    const std::optional<QStringList> lines = TraderCalculation::run(inputs);
    check(lines.has_value() == (invalid == 0));
    if (!lines) {
        check(errors.texts.size() == invalid);
        return;
    }
    const TraderPrice item(*number(inputs.price), *number(inputs.durability), *number(inputs.wear),
                           *number(inputs.maxWear));
    const qsizetype prices = lines->size() - (item.needsRepair() ? 1 : 0);
    check(prices >= 0 && prices <= 3);
    check(item.needsRepair() == (!lines->isEmpty() && !lines->first().endsWith(u" кр"_s)));
    // The memo stops at the first price that cannot be had, and says why.
    check(errors.texts.size() == (prices == 3 ? 0 : 1));
    const int fallbacks[] = {80, 90, 65};
    for (qsizetype i = 0; i < 3; ++i) {
        const Result<QString> price = item.text(number(*texts[4 + i]).value_or(fallbacks[i]));
        if (i < prices)
            check(price.ok() &&
                  lines->at(lines->size() - prices + i).endsWith(price.value() + u" кр"_s));
        else if (i == prices)
            check(!price.ok() && errors.texts.first() == price.error());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // An exact copy, so that AddressSanitizer sees any read past the end.
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    check(IntegerText::parse(QByteArrayView(bytes)) == slowInteger(bytes));

    const QStringList fields = QString::fromUtf8(bytes).split(u'\n');
    for (const QString &field : fields)
        checkNumberReading(field);
    checkCalculation(fields);

    if (size >= 5 * sizeof(qint32)) {
        qint32 figures[5];
        std::memcpy(figures, data, sizeof figures);
        checkPrice(figures[0], figures[1], figures[2], figures[3], figures[4]);
    }
    return 0;
}
