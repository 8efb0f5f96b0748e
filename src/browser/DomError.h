// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "browser/FrameRef.h"

#include <QString>

// The texts of failed DOM calls, one place for every Browser, so that a player sees the same
// words whichever browser failed.
namespace DomError {

QString frameMissing(const FrameRef &frame);
QString notLoaded(const FrameRef &frame);
QString formMissing(const FrameRef &frame, const QString &form);
QString fieldMissing(const FrameRef &frame, const QString &form, const QString &field);
QString elementMissing(const FrameRef &frame, int form, int index);
QString functionMissing(const FrameRef &frame, const QString &name);
QString variableMissing(const FrameRef &frame, const QString &name);
QString scriptError(const FrameRef &frame, const QString &message);

} // namespace DomError
