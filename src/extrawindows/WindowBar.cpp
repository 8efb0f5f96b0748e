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
    setObjectName(u"windowBar"_s);

    m_strip = new QWidget(this);
    m_strip->setObjectName(u"strip"_s);
    m_strip->setAccessibleName(u"Окна"_s);
    m_strip->setGeometry(WindowTable::StripHome, 0, WindowTable::StripWidth, 33);

    // Above the strip, so that entries scrolled left of it are hidden behind it.
    auto *newWindowBox = new QWidget(this);
    newWindowBox->setObjectName(u"newWindowBox"_s);
    newWindowBox->setGeometry(0, 0, 97, 33);
    newWindowBox->setAutoFillBackground(true);
    m_newWindow = new QToolButton(newWindowBox);
    m_newWindow->setObjectName(u"newWindow"_s);
    m_newWindow->setText(u"Новое окно"_s);
    m_newWindow->setAutoRaise(true);
    m_newWindow->setFocusPolicy(Qt::NoFocus);
    m_newWindow->setGeometry(4, 4, 75, 25);
    m_scrollLeft =
        scrollButton(u"scrollLeft"_s, u"<"_s, u"Показать окна правее"_s, 1, newWindowBox);
    m_scrollRight =
        scrollButton(u"scrollRight"_s, u">"_s, u"Показать окна левее"_s, 16, newWindowBox);
    newWindowBox->raise();

    m_entryMenu = new QMenu(this);
    m_entryMenu->setObjectName(u"entryMenu"_s);
    m_closeEntryAction = m_entryMenu->addAction(u"Закрыть"_s);
    m_closeEntryAction->setObjectName(u"closeEntry"_s);
    connect(m_closeEntryAction, &QAction::triggered, this,
            [this] { Q_EMIT closeRequested(m_closeEntryAction->data().toInt()); });

    connect(m_newWindow, &QToolButton::clicked, this, &WindowBar::newWindowClicked);
    connect(m_scrollLeft, &QToolButton::clicked, this, &WindowBar::scrollLeftClicked);
    connect(m_scrollRight, &QToolButton::clicked, this, &WindowBar::scrollRightClicked);
}

WindowEntry *WindowBar::addEntry(int slot, int left)
{
    auto *entry = new WindowEntry(slot, m_strip);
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
    m_strip->move(left, 0);
}

void WindowBar::popupEntryMenu(int slot, const QPoint &globalPos)
{
    m_closeEntryAction->setData(slot);
    m_entryMenu->popup(globalPos);
}
