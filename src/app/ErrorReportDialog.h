// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "base/ErrorReport.h"

#include <QHash>
#include <QPointer>

class QMessageBox;

// Shows each reported error in a message box that does not block the caller. While a box with
// the same text is open, the same error is not shown again: a feature failing on every timer
// tick must not bury the player in boxes.
class ErrorReportDialog : public ErrorReport {
public:
    ErrorReportDialog();
    ~ErrorReportDialog() override;

    int openCount() const;

protected:
    void show(const QString &text) override;

private:
    QHash<QString, QPointer<QMessageBox>> m_open;
};
