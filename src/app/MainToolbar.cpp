// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/MainToolbar.h"

#include "ui/PanelControls.h"
#include "ui/WindowStyle.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>
#include <iterator>

using namespace Qt::Literals::StringLiterals;

namespace {

// The buttons' designed places, left to right: "Обновить" stands a little apart, after the
// place of the hidden "Автодок".
constexpr int kButtonLefts[] = {4, 84, 164, 244, 324, 412};
constexpr int kButtonTop = 4;
constexpr QSize kButtonSize(77, 25);

// The search box's designed place; it keeps this far left of the window's right edge, but
// never left of kNickSearchMinLeft.
constexpr QRect kNickSearchDesigned(664, 9, 121, 16);
constexpr int kNickSearchFromRightEdge = 140;
constexpr int kNickSearchMinLeft = 400;

} // namespace

MainToolbar::MainToolbar(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"toolbar"_s);

    m_nickSearch = new QLineEdit(this);
    m_nickSearch->setObjectName(u"nickSearch"_s);
    m_nickSearch->setAccessibleName(u"Поиск персонажа"_s);
    m_nickSearch->setToolTip(u"Ник: Enter — информация, Shift+Enter — анализ боев"_s);
    m_nickSearch->setAccessibleDescription(m_nickSearch->toolTip());
    // The designed colour is nearly the toolbar's own: a thin edge shows the box without
    // changing its size or place.
    m_nickSearch->setStyleSheet(
        u"QLineEdit { background-color: %1; border: 1px solid #8A8A8A; padding: 0; }"_s.arg(
            WindowStyle::editBackground.name()));
    m_nickSearch->setGeometry(kNickSearchDesigned);
    m_nickSearch->installEventFilter(this);
}

QToolButton *MainToolbar::addButton(const QString &name, const QString &caption)
{
    Q_ASSERT(m_buttons.size() < qsizetype(std::size(kButtonLefts)));
    const QPoint place(kButtonLefts[m_buttons.size()], kButtonTop);
    QToolButton *button = PanelControls::toolButton(name, caption, QRect(place, kButtonSize), this);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setFocusPolicy(Qt::NoFocus);
    // Where a narrow window brings them together, the search box stays on top.
    button->stackUnder(m_nickSearch);
    m_buttons.append(button);
    return button;
}

void MainToolbar::placeNickSearch(int windowWidth)
{
    m_nickSearch->move(std::max(windowWidth - kNickSearchFromRightEdge, kNickSearchMinLeft),
                       m_nickSearch->y());
}

void MainToolbar::nickSearchKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    if (modifiers & Qt::ShiftModifier)
        Q_EMIT analysisRequested(m_nickSearch->text());
    else
        Q_EMIT infoRequested(m_nickSearch->text());
}

bool MainToolbar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_nickSearch && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        nickSearchKeyDown(key->key(), key->modifiers());
    }
    return QWidget::eventFilter(watched, event);
}

QPoint MainToolbar::menuPositionBelow(const QString &name) const
{
    const auto button = std::find_if(m_buttons.cbegin(), m_buttons.cend(),
                                     [&](const QToolButton *b) { return b->objectName() == name; });
    Q_ASSERT(button != m_buttons.cend());
    if (button == m_buttons.cend())
        return mapToGlobal(QPoint(0, height()));
    return (*button)->mapToGlobal(QPoint(0, (*button)->height()));
}
