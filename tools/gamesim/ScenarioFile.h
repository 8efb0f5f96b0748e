// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "World.h"

#include <QByteArray>
#include <QString>

namespace gamesim {

// A scenario: a JSON object whose keys set fields of a World; a key left out keeps the value
// the world had. The format is described in README.md.
namespace ScenarioFile {

// Applies the scenario to `world`. On failure leaves `world` as it was, sets `error` and
// returns false.
bool apply(const QByteArray &json, World &world, QString &error);
bool load(const QString &path, World &world, QString &error);

} // namespace ScenarioFile

} // namespace gamesim
