// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/WindowPlacement.h"

#include "base/ErrorReport.h"
#include "base/SafeFile.h"

#include <QDir>

#include <algorithm>
#include <set>

using namespace Qt::Literals::StringLiterals;

namespace {

// Window system coordinates stay within 16 bits; a file beyond them was not written by us.
constexpr int kMinCoordinate = -32768;
constexpr int kMaxCoordinate = 32767;
constexpr qint64 kMaxFileBytes = 4096;

std::optional<int> number(const QByteArray &text, int min, int max)
{
    // QByteArray::toInt() takes a number followed by a NUL and whatever comes after it.
    if (text.contains('\0'))
        return std::nullopt;
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < min || value > max)
        return std::nullopt;
    return value;
}

qint64 overlapArea(const QRect &a, const QRect &b)
{
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : qint64(common.width()) * common.height();
}

// Whether every point of `rect` lies on one of the screens. The screens' edges cut `rect` into
// cells that lie each wholly on a screen or wholly off every one, so one corner per cell tells.
bool covered(const QRect &rect, const QList<QRect> &screens)
{
    const int left = rect.x();
    const int right = rect.x() + rect.width(); // past the last column
    const int top = rect.y();
    const int bottom = rect.y() + rect.height();
    std::set<int> xs = {left, right};
    std::set<int> ys = {top, bottom};
    for (const QRect &screen : screens) {
        for (const int x : {screen.x(), screen.x() + screen.width()}) {
            if (x > left && x < right)
                xs.insert(x);
        }
        for (const int y : {screen.y(), screen.y() + screen.height()}) {
            if (y > top && y < bottom)
                ys.insert(y);
        }
    }
    for (auto x = xs.cbegin(); std::next(x) != xs.cend(); ++x) {
        for (auto y = ys.cbegin(); std::next(y) != ys.cend(); ++y) {
            const QPoint corner(*x, *y);
            if (std::none_of(screens.cbegin(), screens.cend(),
                             [&](const QRect &screen) { return screen.contains(corner); }))
                return false;
        }
    }
    return true;
}

} // namespace

std::optional<WindowPlacement> WindowPlacement::parse(const QByteArray &bytes)
{
    std::optional<int> x, y, width, height;
    std::optional<bool> maximized;
    for (const QByteArray &raw : bytes.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || (line.startsWith('[') && line.endsWith(']')))
            continue;
        const qsizetype equals = line.indexOf('=');
        if (equals < 0)
            return std::nullopt;
        const QByteArray key = line.left(equals).trimmed();
        const QByteArray value = line.mid(equals + 1).trimmed();
        if (key == "x")
            x = number(value, kMinCoordinate, kMaxCoordinate);
        else if (key == "y")
            y = number(value, kMinCoordinate, kMaxCoordinate);
        else if (key == "width")
            width = number(value, 1, kMaxCoordinate);
        else if (key == "height")
            height = number(value, 1, kMaxCoordinate);
        else if (key == "maximized" && (value == "true" || value == "false"))
            maximized = value == "true";
        else if (key == "maximized")
            return std::nullopt;
        // Other keys belong to a later version: they are left to it.
    }
    if (!x || !y || !width || !height || !maximized)
        return std::nullopt;
    return WindowPlacement{QRect(*x, *y, *width, *height), *maximized};
}

QByteArray WindowPlacement::serialize() const
{
    return "[window]\nx=" + QByteArray::number(geometry.x()) +
           "\ny=" + QByteArray::number(geometry.y()) +
           "\nwidth=" + QByteArray::number(geometry.width()) +
           "\nheight=" + QByteArray::number(geometry.height()) +
           "\nmaximized=" + (maximized ? "true" : "false") + "\n";
}

std::optional<WindowPlacement> WindowPlacement::load(const QString &path)
{
    const Result<std::optional<QByteArray>> file = SafeFile::read(path, kMaxFileBytes + 1);
    if (!file.ok()) {
        ErrorReport::log(file.error());
        return std::nullopt;
    }
    if (!file.value())
        return std::nullopt;
    const QByteArray &bytes = *file.value();
    std::optional<WindowPlacement> placement;
    if (bytes.size() <= kMaxFileBytes)
        placement = parse(bytes);
    if (!placement) {
        ErrorReport::log(u"Файл «%1» повреждён: окно открыто с размерами по умолчанию"_s.arg(
            QDir::toNativeSeparators(path)));
    }
    return placement;
}

Status WindowPlacement::save(const QString &path) const
{
    return SafeFile::write(path, serialize());
}

WindowPlacement WindowPlacement::onScreens(const QList<QRect> &available, int titleBarHeight) const
{
    const QRect withTitleBar = geometry.adjusted(0, -titleBarHeight, 0, 0);
    if (available.isEmpty() || covered(withTitleBar, available))
        return *this;

    QRect screen = available.first();
    qint64 mostOnIt = 0;
    for (const QRect &each : available) {
        const qint64 area = overlapArea(withTitleBar, each);
        if (area > mostOnIt) {
            mostOnIt = area;
            screen = each;
        }
    }

    const int width = std::min(geometry.width(), screen.width());
    const int height = std::max(1, std::min(geometry.height(), screen.height() - titleBarHeight));
    const int lowestX = screen.x();
    const int highestX = std::max(lowestX, screen.x() + screen.width() - width);
    const int lowestY = screen.y() + titleBarHeight;
    const int highestY = std::max(lowestY, screen.y() + screen.height() - height);
    const QRect moved(std::clamp(geometry.x(), lowestX, highestX),
                      std::clamp(geometry.y(), lowestY, highestY), width, height);
    return WindowPlacement{moved, maximized};
}
