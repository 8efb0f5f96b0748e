// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "process/TerminationSignals.h"

// Where the system ends a program by closing its windows, the main window closes and saves
// the normal way; there is nothing to translate.
TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent) {}

TerminationSignals::~TerminationSignals() = default;

void TerminationSignals::onNotified() {}
