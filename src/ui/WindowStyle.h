// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QString>

// The colours the windows were designed with, named once, and the style sheets made of them.
namespace WindowStyle {

// The light grey behind the edit boxes (15724527 in the designed windows), close to the window's
// own grey.
inline constexpr QColor editBackground(0xEF, 0xEF, 0xEF);
// The dark red of a short warning beside a control: why a text was refused, why the tray is
// missing.
inline constexpr QColor warningText(0x7F, 0x00, 0x00);

// "background-color: #efefef;": an edit box's designed background.
QString editBackgroundSheet();
// A warning's dark red in a small font.
QString warningSheet();

} // namespace WindowStyle
