// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The trader's calculator without its panel: from the texts of its seven edits to the lines
// of its memo. Each input that is not a number, and an arithmetic failure, goes to the
// application's error report.
namespace TraderCalculation {

struct Inputs {
    QString price;
    QString durability;
    QString wear;
    QString maxWear;
    QString marketPercent;
    QString sellingPercent;
    QString buyingPercent;
};

// The memo's new lines; none when an item input is invalid and the memo keeps what it shows.
// An arithmetic failure ends the lines early: they hold what was written before it.
std::optional<QStringList> run(const Inputs &inputs);

} // namespace TraderCalculation
