// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <utility>
#include <variant>

// A value, or the text of the error that kept it from being made: a file that could not be
// read or written, a line that is not a number, a DOM call that failed. The error text is ready
// to show to the player.
template <typename T>
class [[nodiscard]] Result {
public:
    static Result success(T value = T()) { return Result(std::move(value), {}, true); }
    static Result failure(const QString &error) { return Result(T(), error, false); }

    bool ok() const { return m_ok; }
    const T &value() const { return m_value; }
    const QString &error() const { return m_error; }

private:
    Result(T value, QString error, bool ok)
        : m_value(std::move(value)), m_error(std::move(error)), m_ok(ok)
    {}

    T m_value;
    QString m_error;
    bool m_ok;
};

// Whether a step worked, with no value.
using Status = Result<std::monostate>;
