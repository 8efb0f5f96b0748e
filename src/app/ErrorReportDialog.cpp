// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/ErrorReportDialog.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QTimer>

ErrorReportDialog::ErrorReportDialog() = default;

ErrorReportDialog::~ErrorReportDialog()
{
    for (const QPointer<QMessageBox> &box : std::as_const(m_open))
        delete box.data();
}

int ErrorReportDialog::openCount() const
{
    int count = 0;
    for (const QPointer<QMessageBox> &box : m_open)
        count += box ? 1 : 0;
    return count;
}

void ErrorReportDialog::show(const QString &text)
{
    const QPointer<QMessageBox> open = m_open.value(text);
    if (open) {
        open->raise();
        return;
    }
    // No parent: the box stays up, and keeps the application running, when an error of the
    // shutdown sequence is shown after the main window has closed.
    auto *box = new QMessageBox(QMessageBox::Critical, QCoreApplication::applicationName(), text,
                                QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setObjectName(QStringLiteral("errorReport"));
    box->setTextFormat(Qt::PlainText); // errors quote pages, files and the server
    m_open.insert(text, box);
    // Shown from the event loop, so that a box reported while the main window is being built
    // comes up above it rather than under it.
    QTimer::singleShot(0, box, [box] {
        box->show();
        box->raise();
        box->activateWindow();
    });
}
