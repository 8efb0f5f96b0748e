// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/RecordingErrorReport.h"

void RecordingErrorReport::show(const QString &text)
{
    texts.append(text);
}
