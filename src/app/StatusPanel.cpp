#include "app/StatusPanel.h"

#include <QLabel>
#include <QProgressBar>

using namespace Qt::Literals::StringLiterals;

StatusPanel::StatusPanel(QWidget *parent) : QFrame(parent)
{
    setObjectName(u"Panel2"_s);
    stat = new QLabel(this);
    stat->setObjectName(u"stat"_s);
    stat->setGeometry(3, 2, 438, 13);
    stat->setTextFormat(Qt::PlainText);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(u"ProgressBar"_s);
    ProgressBar->setAccessibleName(u"ProgressBar"_s);
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    ProgressBar->setTextVisible(false);
}

void StatusPanel::resizeEvent(QResizeEvent *event)
{
    // Aligned right inside the border of 3.
    ProgressBar->setGeometry(width() - 3 - 153, 3, 153, 11);
    QFrame::resizeEvent(event);
}
