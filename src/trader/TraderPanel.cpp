// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "trader/TraderPanel.h"

#include "trader/TraderCalculation.h"
#include "ui/PanelControls.h"
#include "ui/WindowStyle.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kExtension = 104;
const QString kExtend = u">>"_s;
const QString kShrink = u"<<"_s;

} // namespace

TraderPanel::TraderPanel(QWidget *parent)
    : ToolPanel(u"trader"_s, u"Калькулятор торговца"_s, QRect(352, 192, 219, 217), true, parent)
{
    using PanelControls::label;
    addCaption(u"traderCaption"_s, u"Калькулятор торговца"_s);

    m_price = edit(u"price"_s, u"45"_s, {112, 30, 96, 18});
    label(u"priceLabel"_s, u"Гос. цена"_s, {8, 31, 100, 16}, this, m_price);
    m_durability = edit(u"durability"_s, u"20"_s, {112, 52, 96, 18});
    label(u"durabilityLabel"_s, u"Долговечность"_s, {8, 53, 100, 16}, this, m_durability);
    m_wear = edit(u"wear"_s, u"0"_s, {112, 74, 40, 18});
    label(u"wearLabel"_s, u"Износ"_s, {8, 75, 100, 16}, this, m_wear);
    label(u"wearSlash"_s, u"/"_s, {156, 75, 8, 16}, this);
    m_maxWear = edit(u"maxWear"_s, u"20"_s, {168, 74, 40, 18});
    // The "/" says it to the eye; a screen reader needs the word.
    m_maxWear->setAccessibleName(u"Износ, максимум"_s);

    m_marketPercent = edit(u"marketPercent"_s, u"80"_s, {220, 46, 60, 18});
    m_sellingPercent = edit(u"sellingPercent"_s, u"90"_s, {220, 86, 60, 18});
    m_buyingPercent = edit(u"buyingPercent"_s, u"65"_s, {220, 126, 60, 18});
    m_extension = {label(u"marketPercentLabel"_s, u"% для рыночной"_s, {220, 30, 103, 16}, this,
                         m_marketPercent),
                   m_marketPercent,
                   label(u"sellingPercentLabel"_s, u"% для продажи"_s, {220, 70, 103, 16}, this,
                         m_sellingPercent),
                   m_sellingPercent,
                   label(u"buyingPercentLabel"_s, u"% для покупки"_s, {220, 110, 103, 16}, this,
                         m_buyingPercent),
                   m_buyingPercent};
    for (QWidget *widget : std::as_const(m_extension))
        widget->hide(); // a hidden edit is not reached by Tab either

    m_result = new QPlainTextEdit(this);
    m_result->setObjectName(u"traderResult"_s);
    PanelControls::spokenAs(m_result, u"Результат"_s);
    m_result->setGeometry(6, 98, 207, 80);
    m_result->document()->setDocumentMargin(2); // a price line fits on one line
    m_result->setReadOnly(true);
    m_result->setTabChangesFocus(true);
    m_result->setFrameShape(QFrame::NoFrame);
    m_result->setStyleSheet(u"background-color: silver; font-size: 8pt;"_s);

    m_compute = PanelControls::button(u"compute"_s, u"Посчитать"_s, {8, 184, 75, 25}, this);
    QPushButton *close = addCloseButton(u"traderClose"_s, u"Закрыть"_s);
    close->setGeometry(88, 184, 75, 25); // clear of ">>" in the corner

    // A label to the eye, a button to the keyboard and a screen reader: its caption is its
    // name, the description says what it does.
    m_extend = PanelControls::toolButton(u"traderExtend"_s, kExtend, {202, 199, 16, 16}, this);
    m_extend->setFocusPolicy(Qt::StrongFocus);
    m_extend->setAccessibleDescription(u"Расширить"_s);

    connect(m_compute, &QPushButton::clicked, this, &TraderPanel::computeClick);
    connect(m_extend, &QToolButton::clicked, this, &TraderPanel::extendClick);
    // Enter in any edit clicks "Посчитать"; QLineEdit says so for Return and the keypad's Enter.
    for (QLineEdit *input : {m_price, m_durability, m_wear, m_maxWear, m_marketPercent,
                             m_sellingPercent, m_buyingPercent})
        connect(input, &QLineEdit::returnPressed, m_compute, &QPushButton::click);
}

QLineEdit *TraderPanel::edit(const QString &name, const QString &text, const QRect &geometry)
{
    QLineEdit *input = PanelControls::lineEdit(name, geometry, this);
    input->setText(text);
    input->setFrame(false);
    input->setStyleSheet(WindowStyle::editBackgroundSheet());
    return input;
}

void TraderPanel::computeClick()
{
    const std::optional<QStringList> lines = TraderCalculation::run(
        {m_price->text(), m_durability->text(), m_wear->text(), m_maxWear->text(),
         m_marketPercent->text(), m_sellingPercent->text(), m_buyingPercent->text()});
    if (lines)
        m_result->setPlainText(lines->join(u'\n'));
}

void TraderPanel::extendClick()
{
    const bool extend = m_extend->text() == kExtend;
    resize(width() + (extend ? kExtension : -kExtension), height());
    m_extend->setText(extend ? kShrink : kExtend);
    m_extend->setAccessibleDescription(extend ? u"Свернуть"_s : u"Расширить"_s);
    for (QWidget *widget : std::as_const(m_extension))
        widget->setVisible(extend);
}
