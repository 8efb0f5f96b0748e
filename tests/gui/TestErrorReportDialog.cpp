// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/ErrorReportDialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>

namespace {

QList<QMessageBox *> visibleBoxes()
{
    QList<QMessageBox *> boxes;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
            boxes.append(box);
    }
    return boxes;
}

} // namespace

class TestErrorReportDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void testShowsWithoutBlocking();
    void testRepeatNotStacked();
};

void TestErrorReportDialog::testShowsWithoutBlocking()
{
    ErrorReportDialog errors;
    // Errors quote files and pages: their text is shown as written.
    ErrorReport::report(QStringLiteral("Ошибка чтения файла <b>x.vtl</b>"));
    // Getting here at all means that report() did not wait for the box to be closed.
    QTRY_COMPARE(visibleBoxes().size(), 1);
    const QList<QMessageBox *> boxes = visibleBoxes();
    QCOMPARE(boxes[0]->text(), QStringLiteral("Ошибка чтения файла <b>x.vtl</b>"));
    QCOMPARE(boxes[0]->textFormat(), Qt::PlainText);
    boxes[0]->close();
    QTRY_COMPARE(errors.openCount(), 0);
}

void TestErrorReportDialog::testRepeatNotStacked()
{
    ErrorReportDialog errors;
    ErrorReport::report(QStringLiteral("frame missing"));
    ErrorReport::report(QStringLiteral("frame missing"));
    QCOMPARE(errors.openCount(), 1);
    QTRY_COMPARE(visibleBoxes().size(), 1);
    ErrorReport::report(QStringLiteral("frame missing"));
    ErrorReport::report(QStringLiteral("another"));
    QCOMPARE(errors.openCount(), 2);
    QTRY_COMPARE(visibleBoxes().size(), 2);

    // Once its box is closed, the same error shows again.
    for (QMessageBox *box : visibleBoxes())
        box->close();
    QTRY_COMPARE(errors.openCount(), 0);
    ErrorReport::report(QStringLiteral("frame missing"));
    QTRY_COMPARE(visibleBoxes().size(), 1);
}

QTEST_MAIN(TestErrorReportDialog)
#include "TestErrorReportDialog.moc"
