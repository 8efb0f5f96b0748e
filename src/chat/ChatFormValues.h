// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The hidden values of the chat input form that every chat send carries.
struct ChatFormValues {
    QString sys;
    QString om;
    QString lid;
};
