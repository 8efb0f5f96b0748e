// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "base/Result.h"

#include <functional>
#include <variant>

// The outcome of an asynchronous DOM call: the value, or the text of the error that ended it
// (frame, form or field missing, page not loaded, a script exception).
template <typename T>
using DomResult = Result<T>;

// A call that delivers no value, only whether it worked.
using DomStatus = Status;

template <typename T>
using DomCallback = std::function<void(const DomResult<T> &)>;
using StatusCallback = std::function<void(const DomStatus &)>;

// For a guarded step: when it failed (frame, form or variable missing, page not loaded), the
// step ends there and nobody hears of it.
template <typename T>
void ignoreFailure(const DomResult<T> &)
{}
