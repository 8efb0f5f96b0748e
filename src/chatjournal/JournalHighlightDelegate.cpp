// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chatjournal/JournalHighlightDelegate.h"

#include "chatjournal/JournalMatchRanges.h"

#include <QApplication>
#include <QPainter>

namespace {

// A cell shows a few hundred characters at most; a line of 100 000 is measured no further.
constexpr qsizetype kLongestDrawn = 2000;
constexpr int kTextMargin = 3;

} // namespace

JournalHighlightDelegate::JournalHighlightDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

void JournalHighlightDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    QString text = cell.text;
    if (text.size() > kLongestDrawn)
        text.truncate(text.at(kLongestDrawn - 1).isHighSurrogate() ? kLongestDrawn - 1
                                                                   : kLongestDrawn);
    // The style draws the cell without its text: background, selection, focus.
    cell.text.clear();
    const QWidget *view = option.widget;
    QStyle *style = view ? view->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, view);

    const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, view)
                           .adjusted(kTextMargin, 0, -kTextMargin, 0);
    const bool selected = cell.state & QStyle::State_Selected;
    const QPalette::ColorGroup group = !(cell.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (cell.state & QStyle::State_Active) ? QPalette::Active
                                                                             : QPalette::Inactive;
    const QColor plainInk =
        cell.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
    // On a selected row the marks are inverted, or they would vanish in the selection.
    const QColor markFill =
        cell.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Highlight);
    const QColor markInk =
        cell.palette.color(group, selected ? QPalette::Highlight : QPalette::HighlightedText);

    painter->save();
    painter->setClipRect(area);
    painter->setFont(cell.font);
    const QFontMetrics metrics(cell.font);
    const int baseline = area.top() + (area.height() - metrics.height()) / 2 + metrics.ascent();
    int x = area.left();
    auto drawRun = [&](qsizetype start, qsizetype length, bool marked) {
        if (length <= 0 || x > area.right())
            return;
        const QString run = text.sliced(start, length);
        const int width = metrics.horizontalAdvance(run);
        if (marked)
            painter->fillRect(QRect(x, area.top(), width, area.height()), markFill);
        painter->setPen(marked ? markInk : plainInk);
        painter->drawText(QPoint(x, baseline), run);
        x += width;
    };
    qsizetype done = 0;
    for (const auto &[start, length] : journalMatchRanges(text, m_searchBox)) {
        drawRun(done, start - done, false);
        drawRun(start, length, true);
        done = start + length;
    }
    drawRun(done, text.size() - done, false);
    painter->restore();
}
