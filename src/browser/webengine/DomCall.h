// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "browser/DomResult.h"
#include "browser/FrameRef.h"

#include <QJsonObject>
#include <QString>
#include <QVariant>

// One DOM call as script: the call's arguments travel as a JSON value applied to a fixed
// function, so no text of ours or of the page becomes script.
class DomCall {
public:
    DomCall(const FrameRef &frame, const QString &op);

    DomCall &arg(const QString &key, const QJsonValue &value);
    // Whether the call reaches the page's own script (its variables and functions): only the
    // page's main world sees them. Every other call runs in the application's isolated world.
    bool needsPageScript() const;
    // For the page's main world: the function itself applied to the argument.
    QString script() const;
    // For the isolated world: the function the frame script installed there in the top
    // document, applied to the argument, or the answer that isNotInstalled() recognises where
    // the document has none (the empty page before the first load).
    QString installedScript() const;
    static bool isNotInstalled(const QVariant &answer);
    // For the isolated world of a document without the installed function: the function itself.
    QString isolatedScript() const;
    // The call's JSON argument, and the function it is applied to (a function expression of
    // the argument and, optionally, the window its frame is counted from).
    const QJsonObject &arguments() const { return m_args; }
    static const QString &function();
    // How the frame script names `frame`.
    static QJsonObject frameArgument(const FrameRef &frame);

    // The page's answer as a result: the error kinds the script reports become the texts of
    // DomError. `value` stays a QVariant for the caller to convert.
    DomResult<QVariant> result(const QVariant &answer) const;

private:
    QString argumentText() const;

    FrameRef m_frame;
    QJsonObject m_args;
};
