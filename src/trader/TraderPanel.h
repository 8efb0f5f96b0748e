// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/ToolPanel.h"

#include <QList>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// The trader's calculator "trader": the item's state price, durability and wear in, its market,
// selling and buying prices out. The three percentages sit in an extension to the right,
// shown by ">>".
class TraderPanel : public ToolPanel {
    Q_OBJECT

public:
    explicit TraderPanel(QWidget *parent);

    void computeClick();
    void extendClick();

private:
    QLineEdit *edit(const QString &name, const QString &text, const QRect &geometry);

    QLineEdit *m_price;
    QLineEdit *m_durability;
    QLineEdit *m_wear;
    QLineEdit *m_maxWear;
    QLineEdit *m_marketPercent;
    QLineEdit *m_sellingPercent;
    QLineEdit *m_buyingPercent;
    QPlainTextEdit *m_result;
    QPushButton *m_compute;
    QToolButton *m_extend;
    QList<QWidget *> m_extension; // shown only while the panel is extended
};
