#include "app/ToolbarPanel.h"

#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

QToolButton *speedButton(const QString &name, const QString &caption, int left, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(left, 4, 77, 25);
    return button;
}

} // namespace

ToolbarPanel::ToolbarPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"bar"_s);
    SpeedButton1 = speedButton(u"SpeedButton1"_s, u"ЧатМастер"_s, 4, this);
    SpeedButton3 = speedButton(u"SpeedButton3"_s, u"Знакомые"_s, 84, this);
    SpeedButton2 = speedButton(u"SpeedButton2"_s, u"Полезности"_s, 164, this);
    SpeedButton5 = speedButton(u"SpeedButton5"_s, u"Комплекты"_s, 244, this);
    SpeedButton7 = speedButton(u"SpeedButton7"_s, u"Автодок"_s, 324, this);
    SpeedButton7->setVisible(false);
    SpeedButton4 = speedButton(u"SpeedButton4"_s, u"Обновить"_s, 412, this);

    findchar = new QLineEdit(this);
    findchar->setObjectName(u"findchar"_s);
    findchar->setAccessibleName(u"findchar"_s);
    findchar->setFrame(false);
    findchar->setStyleSheet(u"background-color: #EFEFEF;"_s); // 15724527
    findchar->setGeometry(664, 9, 121, 16);
}

void ToolbarPanel::placeFindchar(int windowWidth)
{
    findchar->move(std::max(windowWidth - 140, 400), findchar->y());
}
