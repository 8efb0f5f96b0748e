// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/WindowStyle.h"

using namespace Qt::Literals::StringLiterals;

namespace WindowStyle {

QString editBackgroundSheet()
{
    return u"background-color: %1;"_s.arg(editBackground.name());
}

QString warningSheet()
{
    return u"color: %1; font-size: 8pt;"_s.arg(warningText.name());
}

} // namespace WindowStyle
