#pragma once

#include <QFrame>

class QLabel;
class QProgressBar;

// The status line "Panel2": the browser's status text and the load progress of the game page.
class StatusPanel : public QFrame {
    Q_OBJECT

public:
    explicit StatusPanel(QWidget *parent);

    QLabel *stat;
    QProgressBar *ProgressBar;

protected:
    void resizeEvent(QResizeEvent *event) override;
};
