// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFrame>

class QLabel;
class QProgressBar;

// The status line "statusLine": the browser's status text and the load progress of the game page.
class StatusLine : public QFrame {
    Q_OBJECT

public:
    explicit StatusLine(QWidget *parent);

    void setStatusText(const QString &text);
    void setProgress(int percent);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_statusText;
    QProgressBar *m_progress;
};
