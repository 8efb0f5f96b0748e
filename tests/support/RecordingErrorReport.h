// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "base/ErrorReport.h"

#include <QStringList>

// Records what the code under test reports, instead of showing it.
class RecordingErrorReport : public ErrorReport {
public:
    QStringList texts;

protected:
    void show(const QString &text) override;
};
