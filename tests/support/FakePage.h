// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

class FakeBrowser;
class FakeDocument;

// One input of a fake form.
struct FakeElement {
    QString name;
    QString value;
    QString type = QStringLiteral("text"); // "text", "hidden", "submit", "button"
    // Runs on click, in place of what the element would do. Empty: a "submit" submits its form,
    // anything else does nothing.
    std::function<void(FakeBrowser &browser)> onClick;
};

// A form submitted with method GET to `action` (relative to its document).
struct FakeForm {
    QString name;
    QString action;
    QList<FakeElement> elements;
};

// A frame of a frameset page; `src` is relative to the page or absolute.
struct FakeFrameSpec {
    QString name;
    QString src;
};

// A page script function with its one text argument.
using FakeFunction = std::function<void(FakeDocument &document, const QString &argument)>;

// What a fake site serves for an address.
struct FakePage {
    QString title;
    QString bodyHtml;                      // the body's HTML before the forms
    QList<FakeForm> forms;                 // rendered after bodyHtml into the body's HTML
    QList<FakeFrameSpec> frames;           // not empty: a frameset page
    QMap<QString, QString> variables;      // page script variables
    QMap<QString, FakeFunction> functions; // page script functions
    QString selection;                     // the selected text
    QStringList images;                    // <img> sources, fetched only while pictures are on

    // A plain page: a title and a body.
    static FakePage titled(const QString &title, const QString &body = {})
    {
        FakePage page;
        page.title = title;
        page.bodyHtml = body;
        return page;
    }
};
