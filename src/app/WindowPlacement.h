// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "base/Result.h"

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QString>

#include <optional>

// The main window's size, place and maximised state between runs, kept in "window.ini" of the
// configuration directory, a file of its own, so that the settings record keeps its format:
//
//   [window]
//   x=229
//   y=118
//   width=710
//   height=495
//   maximized=false
//
// The rectangle is the window's normal geometry (its client area, as QWidget::setGeometry takes
// it), also while it is maximised, so that it comes back to that size when it is restored.
class WindowPlacement {
public:
    static constexpr auto FileName = "window.ini";

    QRect geometry;
    bool maximized = false;

    bool operator==(const WindowPlacement &) const = default;

    // The placement a file holds; none when the file is damaged: a value missing or out of
    // range, a line that is no "key=value".
    static std::optional<WindowPlacement> parse(const QByteArray &bytes);
    QByteArray serialize() const;

    // The placement kept at `path`; none when there is no file, or one that cannot be read or is
    // damaged (said on stderr: the window then opens as designed, and the next save replaces it).
    static std::optional<WindowPlacement> load(const QString &path);
    // Replaces the file at `path` whole.
    Status save(const QString &path) const;

    // This placement brought onto the screens, given by their available areas, the primary
    // first. A window that lies wholly on them, with `titleBarHeight` above it for its title
    // bar, stays as it is, across screens too; any other moves onto the screen that holds most
    // of it (the primary when none does), shrunk first where that screen is smaller.
    WindowPlacement onScreens(const QList<QRect> &available, int titleBarHeight) const;
};
