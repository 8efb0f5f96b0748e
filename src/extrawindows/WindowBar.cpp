// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "extrawindows/WindowBar.h"

#include "extrawindows/WindowEntry.h"
#include "extrawindows/WindowTable.h"
#include "ui/PanelControls.h"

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
    QToolButton *button = PanelControls::toolButton(name, text, {85, top, 8, 13}, parent);
    button->setAccessibleDescription(spoken);
    button->setFocusPolicy(Qt::NoFocus);
    QFont bold = button->font();
    bold.setBold(true);
    button->setFont(bold);
    button->setStyleSheet(u"QToolButton { color: grey; border: none; padding: 0; }"_s);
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
    m_newWindow =
        PanelControls::toolButton(u"newWindow"_s, u"Новое окно"_s, {4, 4, 75, 25}, newWindowBox);
    m_newWindow->setFocusPolicy(Qt::NoFocus);
    m_scrollLeft =
        scrollButton(u"scrollLeft"_s, u"<"_s, u"Показать окна правее"_s, 1, newWindowBox);
    m_scrollRight =
        scrollButton(u"scrollRight"_s, u">"_s, u"Показать окна левее"_s, 16, newWindowBox);
    newWindowBox->raise();

    m_entryMenu = new QMenu(this);
    m_entryMenu->setObjectName(u"entryMenu"_s);
    m_closeEntryAction = PanelControls::menuItem(m_entryMenu, u"closeEntry"_s, u"Закрыть"_s);
    connect(m_closeEntryAction, &QAction::triggered, this,
            [this] { Q_EMIT closeRequested(m_closeEntryAction->data().toInt()); });

    connect(m_newWindow, &QToolButton::clicked, this, &WindowBar::newWindowClicked);
    connect(m_scrollLeft, &QToolButton::clicked, this, &WindowBar::scrollLeftClicked);
    connect(m_scrollRight, &QToolButton::clicked, this, &WindowBar::scrollRightClicked);
}

WindowEntry *WindowBar::addEntry(int number, int left)
{
    auto *entry = new WindowEntry(number, m_strip);
    entry->move(left, WindowEntry::Top);
    connect(entry, &WindowEntry::clicked, this, [this, number] { Q_EMIT entryClicked(number); });
    connect(entry, &WindowEntry::menuRequested, this, &WindowBar::entryMenuRequested);
    m_entries.insert(number, entry);
    entry->show();
    return entry;
}

void WindowBar::removeEntry(int number)
{
    delete m_entries.take(number);
}

void WindowBar::moveEntry(int number, int left)
{
    if (WindowEntry *shown = m_entries.value(number))
        shown->move(left, WindowEntry::Top);
}

void WindowBar::setStripLeft(int left)
{
    m_strip->move(left, 0);
}

void WindowBar::popupEntryMenu(int number, const QPoint &globalPos)
{
    m_closeEntryAction->setData(number);
    m_entryMenu->popup(globalPos);
}
