// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "browser/DomResult.h"
#include "browser/FrameRef.h"

#include <QJsonObject>
#include <QString>
#include <QVariant>

// One DOM call as script for the page's main world: the call's arguments travel as a JSON
// value applied to a fixed function, so no text of ours or of the page becomes script.
class DomCall {
public:
    DomCall(const FrameRef &frame, const QString &op);

    DomCall &arg(const QString &key, const QJsonValue &value);
    QString script() const;
    // The call's JSON argument, and the function it is applied to (a function expression of
    // the argument and, optionally, the window its frame is counted from).
    const QJsonObject &arguments() const { return m_args; }
    static const QString &function();

    // The page's answer as a result: the error kinds the script reports become the texts of
    // DomError. `value` stays a QVariant for the caller to convert.
    DomResult<QVariant> result(const QVariant &answer) const;

private:
    FrameRef m_frame;
    QJsonObject m_args;
};
