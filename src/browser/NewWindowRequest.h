// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class Browser;

// A page asked for a new window. A handler that wants the page shown sets `target` to another
// browser of the same kind, which then loads it; left empty, the request is dropped.
struct NewWindowRequest {
    Browser *target = nullptr;
};
