// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/FindBar.h"

#include "ui/WindowStyle.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace {

QToolButton *barButton(const QString &name, const QString &caption, const QString &spokenName,
                       QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(spokenName);
    button->setAccessibleName(spokenName);
    button->setAutoRaise(true);
    return button;
}

} // namespace

FindBar::FindBar(QWidget *parent) : QFrame(parent)
{
    setObjectName(u"findBar"_s);
    setAccessibleName(u"Поиск на странице"_s);
    setFrameShape(QFrame::NoFrame);

    auto *caption = new QLabel(u"Найти:"_s, this);
    caption->setObjectName(u"findCaption"_s);
    m_text = new QLineEdit(this);
    m_text->setObjectName(u"findText"_s);
    m_text->setAccessibleName(u"Найти на странице"_s);
    m_text->setClearButtonEnabled(true);
    caption->setBuddy(m_text);
    m_previous = barButton(u"findPrevious"_s, u"▲"_s, u"Предыдущее совпадение"_s, this);
    m_next = barButton(u"findNext"_s, u"▼"_s, u"Следующее совпадение"_s, this);
    m_caseSensitive = new QCheckBox(u"Учитывать регистр"_s, this);
    m_caseSensitive->setObjectName(u"findCaseSensitive"_s);
    m_matches = new QLabel(this);
    m_matches->setObjectName(u"findMatches"_s);
    m_matches->setTextFormat(Qt::PlainText);
    m_close = barButton(u"findClose"_s, u"✕"_s, u"Закрыть поиск"_s, this);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 1, 4, 1);
    layout->setSpacing(4);
    layout->addWidget(caption);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_previous);
    layout->addWidget(m_next);
    layout->addWidget(m_caseSensitive);
    layout->addWidget(m_matches, 1);
    layout->addWidget(m_close);

    // textChanged, not textEdited: a text set by an assistive technology searches too.
    connect(m_text, &QLineEdit::textChanged, this, &FindBar::textChanged);
    connect(m_caseSensitive, &QCheckBox::toggled, this, &FindBar::textChanged);
    m_text->installEventFilter(this);
    connect(m_next, &QToolButton::clicked, this, &FindBar::findNext);
    connect(m_previous, &QToolButton::clicked, this, &FindBar::findPrevious);
    connect(m_close, &QToolButton::clicked, this, &FindBar::close);
    hide();
}

void FindBar::open()
{
    show();
    m_text->setFocus(Qt::ShortcutFocusReason);
    m_text->selectAll();
}

void FindBar::close()
{
    if (isHidden())
        return;
    hide();
    Q_EMIT closed();
}

QString FindBar::text() const
{
    return m_text->text();
}

bool FindBar::caseSensitive() const
{
    return m_caseSensitive->isChecked();
}

void FindBar::findNext()
{
    if (!m_text->text().isEmpty())
        Q_EMIT findRequested(m_text->text(), caseSensitive(), false);
}

void FindBar::findPrevious()
{
    if (!m_text->text().isEmpty())
        Q_EMIT findRequested(m_text->text(), caseSensitive(), true);
}

void FindBar::showMatches(int active, int total)
{
    if (total <= 0) {
        m_matches->setText(u"Не найдено"_s);
        m_matches->setStyleSheet(WindowStyle::warningSheet());
    } else {
        m_matches->setText(u"%1 из %2"_s.arg(active).arg(total));
        m_matches->setStyleSheet({});
    }
}

bool FindBar::eventFilter(QObject *watched, QEvent *event)
{
    // Enter and Esc are the bar's before the text field's, which would take Shift+Enter for
    // Enter too.
    if (watched == m_text && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers().testFlag(Qt::ShiftModifier))
                findPrevious();
            else
                findNext();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void FindBar::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QFrame::keyPressEvent(event);
}

void FindBar::textChanged()
{
    // A new text is searched from the page's start; an empty one clears the page's marks.
    m_matches->clear();
    Q_EMIT findRequested(m_text->text(), caseSensitive(), false);
}
