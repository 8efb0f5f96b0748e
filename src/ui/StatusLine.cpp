// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/StatusLine.h"

#include <QLabel>
#include <QProgressBar>

using namespace Qt::Literals::StringLiterals;

StatusLine::StatusLine(QWidget *parent) : QFrame(parent)
{
    setObjectName(u"statusLine"_s);
    m_statusText = new QLabel(this);
    m_statusText->setObjectName(u"statusText"_s);
    m_statusText->setGeometry(3, 2, 438, 13);
    m_statusText->setTextFormat(Qt::PlainText); // a page's text
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(u"loadProgress"_s);
    m_progress->setAccessibleName(u"Загрузка"_s);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
}

void StatusLine::resizeEvent(QResizeEvent *event)
{
    // Aligned right inside the border of 3.
    m_progress->setGeometry(width() - 3 - 153, 3, 153, 11);
    QFrame::resizeEvent(event);
}

void StatusLine::setStatusTextSpokenName(const QString &spokenName)
{
    m_statusText->setAccessibleName(spokenName);
}

void StatusLine::setStatusText(const QString &text)
{
    m_statusText->setText(text);
}

void StatusLine::setProgress(int percent)
{
    m_progress->setValue(percent);
}
