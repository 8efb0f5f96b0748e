// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/RecordingErrorReport.h"
#include "trader/TraderCalculation.h"

#include <QLocale>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(TraderCalculation::Inputs)

namespace {

const QString kRepair = u"Рекомендуется починить вещь"_s;
const QString kBadPrice = u"Некорректно введена цена"_s;
const QString kBadDurability = u"Некорректно введена долговечность"_s;
const QString kBadWear = u"Некорректно введен износ"_s;

TraderCalculation::Inputs item(const QString &price, const QString &durability, const QString &wear,
                               const QString &maxWear)
{
    return {price, durability, wear, maxWear, u"80"_s, u"90"_s, u"65"_s};
}

QStringList priceLines(const QString &market, const QString &selling, const QString &buying)
{
    return {u"Рыночная цена предмета: "_s + market + u" кр"_s,
            u"Цена для продажи: "_s + selling + u" кр"_s,
            u"Цена для покупки: "_s + buying + u" кр"_s};
}

} // namespace

class TestTraderPrice : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void testWorkedRows_data();
    void testWorkedRows();
    void testNumberReading_data();
    void testNumberReading();
    void testInvalidInputsReportedInOrder_data();
    void testInvalidInputsReportedInOrder();
    void testPercentagesFallBack();
    void testRepairThreshold_data();
    void testRepairThreshold();
    void testArithmeticFailures_data();
    void testArithmeticFailures();

private:
    std::unique_ptr<RecordingErrorReport> m_errors;
};

void TestTraderPrice::init()
{
    m_errors = std::make_unique<RecordingErrorReport>();
}

void TestTraderPrice::cleanup()
{
    m_errors.reset();
    QLocale::setDefault(QLocale::c());
}

void TestTraderPrice::testWorkedRows_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<TraderCalculation::Inputs>("inputs");
    QTest::addColumn<QStringList>("lines");

    struct Row {
        const char *name;
        TraderCalculation::Inputs inputs;
        bool repair;
        QStringList comma; // market, selling, buying with a decimal comma
    };
    const Row rows[] = {
        {"designed inputs",
         item(u"45"_s, u"20"_s, u"0"_s, u"20"_s),
         false,
         {u"36"_s, u"40,5"_s, u"29,25"_s}},
        {"a tenth of the wear",
         item(u"100"_s, u"20"_s, u"10"_s, u"20"_s),
         false,
         {u"74,4"_s, u"83,7"_s, u"60,45"_s}},
        {"worn past half",
         item(u"100"_s, u"20"_s, u"15"_s, u"20"_s),
         true,
         {u"72,8"_s, u"81,9"_s, u"59,15"_s}},
        {"wear above its maximum",
         item(u"1000"_s, u"50"_s, u"200"_s, u"40"_s),
         true,
         {u"627,2"_s, u"705,6"_s, u"509,6"_s}},
        // A base of -2.5 goes to -2, the even neighbour; away from zero it would be -3.
        {"half to even",
         item(u"0"_s, u"20"_s, u"25"_s, u"20"_s),
         true,
         {u"-1,6"_s, u"-1,8"_s, u"-1,3"_s}},
        // -0.5 goes to 0: no "-0", no "-0,4".
        {"minus half to zero",
         item(u"0"_s, u"20"_s, u"5"_s, u"20"_s),
         false,
         {u"0"_s, u"0"_s, u"0"_s}},
        {"no group separators",
         item(u"2000000"_s, u"20"_s, u"0"_s, u"20"_s),
         false,
         {u"1600000"_s, u"1800000"_s, u"1300000"_s}},
        {"negative price",
         item(u"-45"_s, u"20"_s, u"0"_s, u"20"_s),
         false,
         {u"-36"_s, u"-40,5"_s, u"-29,25"_s}},
    };
    for (const auto &[locale, separator] : {std::pair{"ru_RU", u","_s}, {"en_US", u"."_s}}) {
        for (const Row &row : rows) {
            QStringList prices = row.comma;
            for (QString &price : prices)
                price.replace(u","_s, separator);
            QStringList lines = priceLines(prices[0], prices[1], prices[2]);
            if (row.repair)
                lines.prepend(kRepair);
            QTest::addRow("%s, %s", row.name, locale)
                << QString::fromLatin1(locale) << row.inputs << lines;
        }
    }
}

void TestTraderPrice::testWorkedRows()
{
    QFETCH(QString, locale);
    QFETCH(TraderCalculation::Inputs, inputs);
    QFETCH(QStringList, lines);
    QLocale::setDefault(QLocale(locale));
    QCOMPARE(TraderCalculation::run(inputs), std::optional(lines));
    QCOMPARE(m_errors->texts, QStringList());
}

// The price read from its edit; at 100 % of the base and no wear the market price is the price
// itself.
void TestTraderPrice::testNumberReading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("read"); // empty: invalid

    QTest::newRow("decimal") << u"45"_s << u"45"_s;
    QTest::newRow("leading blanks") << u"  45"_s << u"45"_s;
    QTest::newRow("plus") << u"+7"_s << u"7"_s;
    QTest::newRow("negative") << u"-2"_s << u"-2"_s;
    QTest::newRow("hexadecimal") << u"$1F"_s << u"31"_s;
    QTest::newRow("hexadecimal lower case") << u"$1f"_s << u"31"_s;
    QTest::newRow("negative hexadecimal") << u"-$10"_s << u"-16"_s;
    QTest::newRow("int max") << u"2147483647"_s << u"2147483647"_s;
    QTest::newRow("int min") << u"-2147483648"_s << u"-2147483648"_s;
    QTest::newRow("hexadecimal -2") << u"$FFFFFFFE"_s << u"-2"_s;
    QTest::newRow("minus one") << u"-1"_s << QString();
    QTest::newRow("hexadecimal minus one") << u"$FFFFFFFF"_s << QString();
    QTest::newRow("trailing blank") << u"45 "_s << QString();
    QTest::newRow("decimal comma") << u"4,5"_s << QString();
    QTest::newRow("decimal point") << u"4.5"_s << QString();
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("blanks only") << u"  "_s << QString();
    QTest::newRow("sign only") << u"-"_s << QString();
    QTest::newRow("dollar only") << u"$"_s << QString();
    QTest::newRow("blank after sign") << u"- 5"_s << QString();
    QTest::newRow("above int max") << u"2147483648"_s << QString();
    QTest::newRow("below int min") << u"-2147483649"_s << QString();
    QTest::newRow("hexadecimal above 32 bits") << u"$100000000"_s << QString();
    QTest::newRow("hexadecimal without dollar") << u"1F"_s << QString();
    QTest::newRow("arabic-indic digits") << u"\u0664\u0665"_s << QString();
    QTest::newRow("full-width digits") << u"\uFF14\uFF15"_s << QString();
}

void TestTraderPrice::testNumberReading()
{
    QFETCH(QString, text);
    QFETCH(QString, read);
    TraderCalculation::Inputs inputs = item(text, u"20"_s, u"0"_s, u"20"_s);
    inputs.marketPercent = u"100"_s;
    const std::optional<QStringList> lines = TraderCalculation::run(inputs);
    if (read.isEmpty()) {
        QCOMPARE(lines, std::nullopt);
        QCOMPARE(m_errors->texts, QStringList{kBadPrice});
    } else {
        QVERIFY(lines);
        QCOMPARE(lines->value(0), u"Рыночная цена предмета: "_s + read + u" кр"_s);
        QCOMPARE(m_errors->texts, QStringList());
    }
}

void TestTraderPrice::testInvalidInputsReportedInOrder_data()
{
    QTest::addColumn<TraderCalculation::Inputs>("inputs");
    QTest::addColumn<QStringList>("errors");

    QTest::newRow("all four") << item(u"x"_s, u""_s, u"1,5"_s, u"-1"_s)
                              << QStringList{kBadPrice, kBadDurability, kBadWear, kBadWear};
    QTest::newRow("wear only") << item(u"45"_s, u"20"_s, u"0 "_s, u"20"_s) << QStringList{kBadWear};
    QTest::newRow("durability and maximum wear")
        << item(u"45"_s, u"-1"_s, u"0"_s, u"2O"_s) << QStringList{kBadDurability, kBadWear};
}

// Each invalid input has its own message, in the order of the edits; nothing is computed.
void TestTraderPrice::testInvalidInputsReportedInOrder()
{
    QFETCH(TraderCalculation::Inputs, inputs);
    QFETCH(QStringList, errors);
    QCOMPARE(TraderCalculation::run(inputs), std::nullopt);
    QCOMPARE(m_errors->texts, errors);
}

// A percentage that is no number falls back to its default without a word; one that is a
// number is used.
void TestTraderPrice::testPercentagesFallBack()
{
    QLocale::setDefault(QLocale(u"ru_RU"_s));
    TraderCalculation::Inputs inputs = item(u"45"_s, u"20"_s, u"0"_s, u"20"_s);
    inputs.marketPercent = u"-1"_s;
    inputs.sellingPercent = u""_s;
    inputs.buyingPercent = u"6,5"_s;
    QCOMPARE(TraderCalculation::run(inputs),
             std::optional(priceLines(u"36"_s, u"40,5"_s, u"29,25"_s)));
    inputs.marketPercent = u"100"_s;
    inputs.sellingPercent = u"$64"_s;
    inputs.buyingPercent = u"-50"_s;
    QCOMPARE(TraderCalculation::run(inputs),
             std::optional(priceLines(u"45"_s, u"45"_s, u"-22,5"_s)));
    QCOMPARE(m_errors->texts, QStringList());
}

void TestTraderPrice::testRepairThreshold_data()
{
    QTest::addColumn<QString>("wear");
    QTest::addColumn<QString>("maxWear");
    QTest::addColumn<bool>("repair");

    QTest::newRow("11 of 20") << u"11"_s << u"20"_s << true;
    QTest::newRow("10 of 20") << u"10"_s << u"20"_s << false;
    QTest::newRow("11 of 21") << u"11"_s << u"21"_s << true;
    QTest::newRow("negative wear") << u"-11"_s << u"20"_s << false;
    // Twice the wear is taken in 64 bits: it does not wrap to a negative number.
    QTest::newRow("twice the wear beyond 32 bits") << u"2000000000"_s << u"20"_s << true;
}

void TestTraderPrice::testRepairThreshold()
{
    QFETCH(QString, wear);
    QFETCH(QString, maxWear);
    QFETCH(bool, repair);
    const std::optional<QStringList> lines =
        TraderCalculation::run(item(u"45"_s, u"20"_s, wear, maxWear));
    QVERIFY(lines);
    QCOMPARE(lines->size(), repair ? 4 : 3);
    QCOMPARE(lines->first() == kRepair, repair);
    QCOMPARE(m_errors->texts, QStringList());
}

// No price can be had: the failure is reported once, and what was written before it stays.
void TestTraderPrice::testArithmeticFailures_data()
{
    QTest::addColumn<TraderCalculation::Inputs>("inputs");
    QTest::addColumn<int>("linesKept");
    QTest::addColumn<QString>("error");

    const QString byZero = u"Деление на ноль"_s;
    const QString range = u"Результат вне допустимого диапазона"_s;
    QTest::newRow("durability 0") << item(u"45"_s, u"0"_s, u"0"_s, u"20"_s) << 0 << byZero;
    QTest::newRow("durability 0, worn") << item(u"45"_s, u"0"_s, u"15"_s, u"20"_s) << 1 << byZero;
    QTest::newRow("exponent beyond extended range")
        << item(u"45"_s, u"1"_s, u"0"_s, u"100000"_s) << 0 << range;
    QTest::newRow("infinite times a price of 0")
        << item(u"0"_s, u"1"_s, u"0"_s, u"100000"_s) << 0 << range;
    QTest::newRow("base beyond 64 bits, worn")
        << item(u"45"_s, u"1"_s, u"60"_s, u"100"_s) << 1 << range;
    QTest::newRow("base below 64 bits") << item(u"-45"_s, u"1"_s, u"0"_s, u"100"_s) << 0 << range;
    // A base near 1.08 * 10^17 fits; 80 % of it in cents does too, 90 % does not.
    QTest::newRow("selling price in cents beyond 64 bits")
        << item(u"2147483647"_s, u"1000"_s, u"0"_s, u"3901"_s) << 1 << range;
    // A base near 10^14 is fine; 100000 % of it in cents is beyond 64 bits.
    TraderCalculation::Inputs percent = item(u"1000000"_s, u"1"_s, u"0"_s, u"4"_s);
    percent.sellingPercent = u"100000"_s;
    QTest::newRow("cents beyond 64 bits") << percent << 1 << range;
}

void TestTraderPrice::testArithmeticFailures()
{
    QFETCH(TraderCalculation::Inputs, inputs);
    QFETCH(int, linesKept);
    QFETCH(QString, error);
    const std::optional<QStringList> lines = TraderCalculation::run(inputs);
    QVERIFY(lines);
    QCOMPARE(lines->size(), linesKept);
    if (linesKept == 1)
        QVERIFY2(lines->first() == kRepair || lines->first().startsWith(u"Рыночная"_s),
                 qPrintable(lines->first()));
    QCOMPARE(m_errors->texts.size(), 1);
    QVERIFY2(m_errors->texts.first().startsWith(error), qPrintable(m_errors->texts.first()));
}

QTEST_GUILESS_MAIN(TestTraderPrice)
#include "TestTraderPrice.moc"
