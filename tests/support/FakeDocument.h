// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "support/FakePage.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// A page a FakeBrowser has loaded: its address (absolute, encoded), title, body, forms with
// their current values, script variables and functions, selected text, and its child frames,
// each with a name and a document that stays null until that frame has committed one.
// Tests and page callbacks read and change it directly; the browser's DOM calls see the changes.
class FakeDocument {
public:
    FakeDocument(FakeBrowser *browser, const QString &url, const FakePage &page);
    ~FakeDocument();
    FakeDocument(const FakeDocument &) = delete;
    FakeDocument &operator=(const FakeDocument &) = delete;

    FakeBrowser *browser() const { return m_browser; }
    QString url() const { return m_url; }
    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }

    // The body's HTML before the forms.
    QString bodyHtml() const { return m_bodyHtml; }
    void setBodyHtml(const QString &html) { m_bodyHtml = html; }
    void appendBodyHtml(const QString &html) { m_bodyHtml += html; }
    // What a browser reports: the body's inner HTML with the forms rendered after bodyHtml, and
    // the root element's inner HTML around it.
    QString bodyInnerHtml() const;
    QString rootInnerHtml() const;

    QList<FakeForm> &forms() { return m_forms; }
    const QList<FakeForm> &forms() const { return m_forms; }
    // The first form, and the first element of that form, of the given name, else the first
    // whose name differs only in case; null if none.
    FakeForm *form(const QString &name);
    FakeElement *field(const QString &form, const QString &name);

    QMap<QString, QString> &variables() { return m_variables; }
    const QMap<QString, QString> &variables() const { return m_variables; }
    QMap<QString, FakeFunction> &functions() { return m_functions; }
    const QMap<QString, FakeFunction> &functions() const { return m_functions; }

    QString selection() const { return m_selection; }
    void setSelection(const QString &text) { m_selection = text; }
    QStringList images() const { return m_images; }

    int frameCount() const { return int(m_frames.size()); }
    QString frameName(int index) const;
    // The frame's src as the page gives it.
    QString frameSource(int index) const;
    // The first frame of that name, else the first whose name differs only in case; -1 if none.
    int frameIndex(const QString &name) const;
    // Null: no such frame, or it has no document yet.
    FakeDocument *frame(int index) const;
    FakeDocument *frame(const QString &name) const;

private:
    friend class FakeLoader;

    struct Frame {
        QString name;
        QString src;
        std::unique_ptr<FakeDocument> document;
        quint64 load = 0; // the load that owns this frame; older loads' steps skip it
    };

    FakeBrowser *m_browser;
    QString m_url;
    QString m_title;
    QString m_bodyHtml;
    QList<FakeForm> m_forms;
    QMap<QString, QString> m_variables;
    QMap<QString, FakeFunction> m_functions;
    QString m_selection;
    QStringList m_images;
    std::vector<Frame> m_frames;
};
