// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/PageDialogBoxes.h"

#include "base/ErrorReport.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Wide enough for the title, which names the page's host: the window manager cuts a title
// longer than its window.
int widthForTitle(const QWidget &dialog)
{
    constexpr int titleBarButtons = 160;
    return dialog.fontMetrics().horizontalAdvance(dialog.windowTitle()) + titleBarButtons;
}

// A box of the page's text with "ОК" and, when asked for, "Отмена"; true when "ОК" was clicked.
bool askWithBox(QWidget *parent, const QString &host, const QString &text, QMessageBox::Icon icon,
                bool withCancel)
{
    QMessageBox box(parent);
    box.setObjectName(u"pageDialog"_s);
    box.setWindowModality(Qt::WindowModal);
    box.setIcon(icon);
    box.setWindowTitle(PageDialogBoxes::title(host));
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    QPushButton *ok = box.addButton(u"ОК"_s, QMessageBox::AcceptRole);
    ok->setObjectName(u"pageDialogOk"_s);
    box.setDefaultButton(ok);
    if (withCancel) {
        QPushButton *cancel = box.addButton(u"Отмена"_s, QMessageBox::RejectRole);
        cancel->setObjectName(u"pageDialogCancel"_s);
        box.setEscapeButton(cancel);
    } else {
        box.setEscapeButton(ok);
    }
    // A message box sizes itself to its text; a spacer in its grid is what widens it.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout())) {
        grid->addItem(new QSpacerItem(widthForTitle(box), 0, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    box.exec();
    return box.clickedButton() == ok;
}

} // namespace

PageDialogBoxes::PageDialogBoxes(std::function<bool()> inTray, QWidget *mainWindow)
    : m_inTray(std::move(inTray)), m_mainWindow(mainWindow)
{}

QString PageDialogBoxes::title(const QString &host)
{
    return host.isEmpty() ? u"Страница сообщает"_s : u"Страница %1 сообщает"_s.arg(host);
}

bool PageDialogBoxes::mayShow(const QString &host, const QString &answer) const
{
    if (!m_inTray())
        return true;
    ErrorReport::log(u"Окно страницы %1 не показано, пока программа в трее: %2"_s.arg(
        host.isEmpty() ? u"без адреса"_s : host, answer));
    return false;
}

QWidget *PageDialogBoxes::parentFor(QWidget *window) const
{
    return window ? window : m_mainWindow.data();
}

void PageDialogBoxes::alert(QWidget *window, const QString &host, const QString &text)
{
    if (mayShow(host, u"сообщение пропущено"_s))
        askWithBox(parentFor(window), host, text, QMessageBox::Information, false);
}

bool PageDialogBoxes::confirm(QWidget *window, const QString &host, const QString &text)
{
    if (!mayShow(host, u"ответ «Отмена»"_s))
        return false;
    return askWithBox(parentFor(window), host, text, QMessageBox::Question, true);
}

std::optional<QString> PageDialogBoxes::prompt(QWidget *window, const QString &host,
                                               const QString &text, const QString &value)
{
    if (!mayShow(host, u"вопрос отменён"_s))
        return std::nullopt;
    QDialog dialog(parentFor(window));
    dialog.setObjectName(u"pageDialog"_s);
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setWindowTitle(title(host));
    auto *question = new QLabel(text, &dialog);
    question->setTextFormat(Qt::PlainText);
    question->setWordWrap(true);
    auto *answer = new QLineEdit(value, &dialog);
    answer->setObjectName(u"pageDialogAnswer"_s);
    question->setBuddy(answer); // names the field for a screen reader
    auto *buttons = new QDialogButtonBox(&dialog);
    QPushButton *ok = buttons->addButton(u"ОК"_s, QDialogButtonBox::AcceptRole);
    ok->setObjectName(u"pageDialogOk"_s);
    ok->setDefault(true);
    buttons->addButton(u"Отмена"_s, QDialogButtonBox::RejectRole)
        ->setObjectName(u"pageDialogCancel"_s);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(question);
    layout->addWidget(answer);
    layout->addWidget(buttons);
    dialog.setMinimumWidth(widthForTitle(dialog));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return answer->text();
}
