// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStyledItemDelegate>

// Paints a journal line's text with the parts the search box found marked in the palette's
// highlight colour. The text is drawn as plain text, run by run, never read as markup: a line
// holding "<b>" shows "<b>".
class JournalHighlightDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit JournalHighlightDelegate(QObject *parent = nullptr);

    // The search box of the results shown; its words and phrases are marked.
    void setSearchBox(const QString &searchBox) { m_searchBox = searchBox; }
    const QString &searchBox() const { return m_searchBox; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

private:
    QString m_searchBox;
};
