#pragma once

#include <QString>

#include <functional>
#include <utility>
#include <variant>

// The outcome of an asynchronous DOM call: the value, or the text of the error that ended it
// (frame, form or field missing, page not loaded, a script exception).
template <typename T>
class DomResult {
public:
    static DomResult success(T value = T()) { return DomResult(std::move(value), {}, true); }
    static DomResult failure(const QString &error) { return DomResult(T(), error, false); }

    bool ok() const { return m_ok; }
    const T &value() const { return m_value; }
    const QString &error() const { return m_error; }

private:
    DomResult(T value, QString error, bool ok)
        : m_value(std::move(value)), m_error(std::move(error)), m_ok(ok)
    {}

    T m_value;
    QString m_error;
    bool m_ok;
};

// A call that delivers no value, only whether it worked.
using DomStatus = DomResult<std::monostate>;

template <typename T>
using DomCallback = std::function<void(const DomResult<T> &)>;
using StatusCallback = std::function<void(const DomStatus &)>;

// For a guarded step: when it failed (frame, form or variable missing, page not loaded), the
// step ends there and nobody hears of it.
template <typename T>
void ignoreFailure(const DomResult<T> &)
{}
