// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "browser/Browser.h"
#include "support/FakeDocument.h"
#include "support/FakeLoader.h"
#include "support/FakeTaskQueue.h"
#include "support/FakeUrl.h"
#include "support/FakeWeb.h"

#include <QStringList>

// A Browser over the in-memory pages of a FakeWeb, for tests of everything that drives one.
//
// Like the real one it answers every DOM call and raises every event later, from the event
// loop, never inside the call: answers and load steps wait in one queue, first in first out,
// one per turn of the loop. A test may also run the queue itself with runNext() or flush().
// The queue is a FakeTaskQueue, the loads a FakeLoader, addresses and form data a FakeUrl.
//
// Loading the top page, from the event loop: beforeNavigate (cancel: nothing more happens),
// the request reaches the FakeWeb, navigateComplete, titleChanged, progressChanged(p, 100);
// then each frame in order: beforeNavigate (cancelled: the frame stays without a document),
// request, navigateComplete, its own frames likewise, its pictures, documentComplete; then the
// top page's pictures, documentComplete and progressChanged(-1, 100). A frame navigation
// (setLocation, reload, a submit, navigateFrame) runs the frame part for that frame only.
// Pictures are requested only while they are enabled. Every URL reported is absolute and
// encoded; a query written by a page is sent in windows-1251, as from a windows-1251 page.
//
// A watched field (watchFieldAtCommit) is read as the document is committed, before
// navigateComplete, on the page as it is then: a committed top page has no frames or forms yet.
//
// calls() logs one line per call of the Browser interface (the getters busy() and
// picturesEnabled() and the settings watchFieldAtCommit and watchAddedLines excepted), in order.
// <frame> is "top", "frame 7" or "frame \"refreshed\""; URLs of navigate are encoded, those given
// to setLocation are logged as given:
//   navigate <url>                          navigatePost <url> <body as windows-1251>
//   stop                                    setPicturesEnabled on|off
//   rootHtml <frame>                        bodyHtml <frame>
//   rootHtmlContains <frame> <texts, by |>  rootHtmlUpTo <frame> <count> <marker>
//   readField <frame> <form> <field>        writeField <frame> <form> <field> = <value>
//   location <frame>                        setLocation <frame> <url>
//   reload <frame>                          selectionText <frame>
//   formElements <frame>                    clickElement <frame> <form index> <element index>
//   clickRadioButtons <frame> <form index> <element index> <name>=<value>, by |
//   readVariable <frame> <name>             copyVariable <frame> <from> <to>
//   callFunction <frame> <name> = <argument>
class FakeBrowser : public Browser {
    Q_OBJECT

public:
    explicit FakeBrowser(FakeWeb *web, QObject *parent = nullptr);
    ~FakeBrowser() override;

    void navigate(const QUrl &url) override;
    void navigatePost(const QUrl &url, const QByteArray &body, const HttpHeaders &headers) override;
    void stop() override;
    bool busy() const override { return m_loader.busy(); }
    QString url() const override;
    void setPicturesEnabled(bool enabled) override;
    bool picturesEnabled() const override { return m_loader.picturesEnabled(); }

    void rootHtml(const FrameRef &frame, DomCallback<QString> done) override;
    void bodyHtml(const FrameRef &frame, DomCallback<QString> done) override;
    void rootHtmlContains(const FrameRef &frame, const QStringList &texts,
                          DomCallback<bool> done) override;
    void rootHtmlUpTo(const FrameRef &frame, const QString &marker, int count,
                      DomCallback<HtmlPrefix> done) override;
    void readField(const FrameRef &frame, const QString &form, const QString &field,
                   DomCallback<QString> done) override;
    void writeField(const FrameRef &frame, const QString &form, const QString &field,
                    const QString &value, StatusCallback done) override;
    void location(const FrameRef &frame, DomCallback<QString> done) override;
    void setLocation(const FrameRef &frame, const QString &url, StatusCallback done) override;
    void reload(const FrameRef &frame, StatusCallback done) override;
    void selectionText(const FrameRef &frame, DomCallback<QString> done) override;
    void formElements(const FrameRef &frame, DomCallback<QList<FormElement>> done) override;
    void clickElement(const FrameRef &frame, int form, int index, StatusCallback done) override;
    void clickRadioButtons(const FrameRef &frame, const QList<FormElement> &expected,
                           DomCallback<int> done) override;
    void readVariable(const FrameRef &frame, const QString &name,
                      DomCallback<QString> done) override;
    void copyVariable(const FrameRef &frame, const QString &from, const QString &to,
                      StatusCallback done) override;
    void callFunction(const FrameRef &frame, const QString &name, const QString &argument,
                      StatusCallback done) override;
    void watchFieldAtCommit(const QString &urlFragment, const FrameRef &frame, const QString &form,
                            const QString &field) override;
    void watchAddedLines(const FrameRef &frame) override;
    // The frames whose added lines are watched, in the order asked for.
    QList<FrameRef> lineWatches() const { return m_lineWatches; }
    // A frame's document shows new lines: emits linesAdded when the frame is watched.
    void addLines(const FrameRef &frame, const QStringList &lines);

    FakeWeb *web() const { return m_web; }
    // The document a DOM call on `frame` would reach now; null if none.
    FakeDocument *document(const FrameRef &frame = FrameRef::top()) const;
    // Puts a page in place at once, its frames too (from the FakeWeb), without events or
    // requests: for tests that only read DOM. Pending loads are dropped.
    void showPage(const QString &url, const FakePage &page);

    // What pages do on their own, for page callbacks (FakeElement::onClick, FakeFunction) and
    // tests; none of it is logged in calls().
    // A new window onto `url` (resolved against the top document), as window.open asks for it:
    // emits newWindowRequested; a request given a target has the target navigate there.
    void requestNewWindow(const QString &url);
    // A hovered link: emits statusTextChanged.
    void showStatusText(const QString &text);
    // The frame's document assigns its own location (relative to that document).
    void navigateFrame(const FrameRef &frame, const QString &url);
    // The same for any document of the page, nested frames included.
    void navigateDocument(const FakeDocument &document, const QString &url);

    QStringList calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }

    bool hasPendingTasks() const { return !m_queue.empty(); }
    // Runs the oldest waiting answer or load step now; false if nothing waits.
    bool runNext() { return m_queue.runNext(); }
    // Runs everything that waits, and what that queues in turn, until nothing is left.
    void flush() { m_queue.flush(); }

    // `reference` resolved against `base` (both may be relative), encoded as a windows-1251
    // page's script would send it: the path in UTF-8, the query in windows-1251.
    static QString resolveUrl(const QString &base, const QString &reference)
    {
        return FakeUrl::resolve(base, reference);
    }

private:
    using SlotPath = FakeLoader::SlotPath;

    template <typename T, typename Work>
    void answer(const FrameRef &frame, DomCallback<T> done, Work work);
    void log(const QString &line) { m_calls.append(line); }

    FakeWeb *m_web;
    QStringList m_calls;
    FakeTaskQueue m_queue;
    FakeLoader m_loader;
    QList<FrameRef> m_lineWatches;
};
