// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "extrawindows/WindowBar.h"

#include "extrawindows/WindowEntry.h"
#include "extrawindows/WindowTable.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace {

// "<" and ">": grey bold marks that act as buttons, so that screen readers reach them too; the
// description says what they show.
QToolButton *scrollButton(const QString &name, const QString &text, const QString &spoken, int top,
                          QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setAccessibleDescription(spoken);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    QFont bold = button->font();
    bold.setBold(true);
    button->setFont(bold);
    button->setStyleSheet(u"QToolButton { color: grey; border: none; padding: 0; }"_s);
    button->setGeometry(85, top, 8, 13);
    return button;
}

} // namespace

WindowBar::WindowBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"Panel1"_s);

    m_buttons = new QWidget(this);
    m_buttons->setObjectName(u"buttons"_s);
    m_buttons->setAccessibleName(u"Окна"_s);
    m_buttons->setGeometry(WindowTable::StripHome, 0, WindowTable::StripWidth, 33);

    // Above the strip, so that entries scrolled left of it are hidden behind it.
    auto *panel3 = new QWidget(this);
    panel3->setObjectName(u"Panel3"_s);
    panel3->setGeometry(0, 0, 97, 33);
    panel3->setAutoFillBackground(true);
    m_newWindow = new QToolButton(panel3);
    m_newWindow->setObjectName(u"SpeedButton6"_s);
    m_newWindow->setText(u"Новое окно"_s);
    m_newWindow->setAutoRaise(true);
    m_newWindow->setFocusPolicy(Qt::NoFocus);
    m_newWindow->setGeometry(4, 4, 75, 25);
    m_scrollLeft = scrollButton(u"Label34"_s, u"<"_s, u"Показать окна правее"_s, 1, panel3);
    m_scrollRight = scrollButton(u"Label35"_s, u">"_s, u"Показать окна левее"_s, 16, panel3);
    panel3->raise();

    m_closenw = new QMenu(this);
    m_closenw->setObjectName(u"closenw"_s);
    m_n14 = m_closenw->addAction(u"Закрыть"_s);
    m_n14->setObjectName(u"N14"_s);
    connect(m_n14, &QAction::triggered, this,
            [this] { Q_EMIT closeRequested(m_n14->data().toInt()); });

    connect(m_newWindow, &QToolButton::clicked, this, &WindowBar::SpeedButton6Clicked);
    connect(m_scrollLeft, &QToolButton::clicked, this, &WindowBar::Label34Clicked);
    connect(m_scrollRight, &QToolButton::clicked, this, &WindowBar::Label35Clicked);
}

WindowEntry *WindowBar::addEntry(int slot, int left)
{
    auto *entry = new WindowEntry(slot, m_buttons);
    entry->move(left, WindowEntry::Top);
    connect(entry, &WindowEntry::clicked, this, [this, slot] { Q_EMIT entryClicked(slot); });
    connect(entry, &WindowEntry::menuRequested, this, &WindowBar::entryMenuRequested);
    m_entries.insert(slot, entry);
    entry->show();
    return entry;
}

void WindowBar::removeEntry(int slot)
{
    delete m_entries.take(slot);
}

void WindowBar::moveEntry(int slot, int left)
{
    if (WindowEntry *shown = m_entries.value(slot))
        shown->move(left, WindowEntry::Top);
}

void WindowBar::setStripLeft(int left)
{
    m_buttons->move(left, 0);
}

void WindowBar::popupEntryMenu(int slot, const QPoint &globalPos)
{
    m_n14->setData(slot);
    m_closenw->popup(globalPos);
}
