// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>

// The control of that name and kind below `root`; a test that asks for one that is not there
// stops at once, naming it.
template <typename Control>
Control *findControl(const QObject *root, const QString &name)
{
    auto *control = root->findChild<Control *>(name);
    if (!control)
        qFatal("no control %s", qPrintable(name));
    return control;
}
