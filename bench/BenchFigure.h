// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QTextStream>

// One line of a benchmark that run-all.sh gathers into its table: tab-separated, after the
// word "figure": figure, ours, reference, ratio, goal, met ("yes", "no", or "-" without a goal).
namespace BenchFigure {

inline QString number(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

inline void print(QTextStream &out, const QString &figure, const QString &ours,
                  const QString &reference, double ratio, const QString &goal, const char *met)
{
    out << "figure\t" << figure << '\t' << ours << '\t' << reference << '\t' << number(ratio, 2)
        << '\t' << goal << '\t' << met << Qt::endl;
}

inline const char *met(bool reached)
{
    return reached ? "yes" : "no";
}

} // namespace BenchFigure
