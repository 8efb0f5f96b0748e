// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFrame>

class QLabel;
class QProgressBar;

// The status line "statusLine" at the bottom of a browser window: the browser's status text
// "statusText" and the load progress "loadProgress" of its page. Its window places it, Height
// high, across its width.
class StatusLine : public QFrame {
    Q_OBJECT

public:
    static constexpr int Height = 17;

    explicit StatusLine(QWidget *parent);

    // What a screen reader calls the status text; without one it reads the text itself.
    void setStatusTextSpokenName(const QString &spokenName);

    void setStatusText(const QString &text);
    void setProgress(int percent);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_statusText;
    QProgressBar *m_progress;
};
