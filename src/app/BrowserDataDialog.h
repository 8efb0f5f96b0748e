// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>

class BrowserFactory;
class QLabel;

// "Интернета": the settings of the program's own browser that a player may want to reset, the
// stored cookies (which end every login) and the cache of downloaded pages and pictures.
class BrowserDataDialog : public QDialog {
    Q_OBJECT

public:
    BrowserDataDialog(BrowserFactory &browsers, QWidget *parent);

private:
    void clearCookiesClick();
    void clearCacheClick();

    BrowserFactory &m_browsers;
    QLabel *m_done;
};
