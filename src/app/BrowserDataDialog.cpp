// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/BrowserDataDialog.h"

#include "browser/BrowserFactory.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

BrowserDataDialog::BrowserDataDialog(BrowserFactory &browsers, QWidget *parent)
    : QDialog(parent), m_browsers(browsers)
{
    setObjectName(u"browserData"_s);
    setWindowTitle(u"Интернета"_s);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(u"Данные встроенного браузера"_s, this));

    auto *cookies = new QPushButton(u"Удалить cookie (выход из игры)"_s, this);
    cookies->setObjectName(u"clearCookies"_s);
    auto *cache = new QPushButton(u"Очистить кэш"_s, this);
    cache->setObjectName(u"clearCache"_s);
    m_done = new QLabel(this);
    m_done->setObjectName(u"done"_s);
    auto *close = new QDialogButtonBox(QDialogButtonBox::Close, this);
    close->button(QDialogButtonBox::Close)->setText(u"Закрыть"_s);
    layout->addWidget(cookies);
    layout->addWidget(cache);
    layout->addWidget(m_done);
    layout->addWidget(close);

    connect(cookies, &QPushButton::clicked, this, &BrowserDataDialog::clearCookiesClick);
    connect(cache, &QPushButton::clicked, this, &BrowserDataDialog::clearCacheClick);
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void BrowserDataDialog::clearCookiesClick()
{
    m_browsers.clearCookies();
    m_done->setText(u"Cookie удалены."_s);
}

void BrowserDataDialog::clearCacheClick()
{
    m_browsers.clearCache();
    m_done->setText(u"Кэш очищен."_s);
}
