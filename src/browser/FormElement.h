// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// One element of a form as the form's element list shows it: the form's index among the
// document's forms, the element's index in that form, its name and its current value.
struct FormElement {
    int form = 0;
    int index = 0;
    QString name;
    QString value;

    friend bool operator==(const FormElement &, const FormElement &) = default;
};
