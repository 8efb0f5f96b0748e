// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "browser/DomResult.h"
#include "browser/FormElement.h"
#include "browser/FrameRef.h"
#include "browser/HtmlPrefix.h"
#include "browser/HttpHeader.h"
#include "browser/NewWindowRequest.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

// Everything the program asks of a browser control. The main view, the hidden browsers and
// every extra window's browser are Browsers; the engine stays behind this interface.
//
// DOM calls are asynchronous: each result reaches its callback later, from the event loop,
// never inside the call. Arguments reach page script as data, never as script text.
// A callback may be empty: the call is made and its answer dropped.
// Event URLs are the encoded form of the address (queries keep their percent-escapes), so
// substring tests work on them as they are.
//
// Order of events: for one document, beforeNavigate, then navigateComplete, then
// documentComplete. The top page is committed before its frames are and completes after all
// of them; between frames, and between one frame's beforeNavigate and another's commit, the
// engine sets no order.
class Browser : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Loading starts; the events report the rest.
    virtual void navigate(const QUrl &url) = 0;
    // The same with a POST of `body`, sent byte for byte, with the given headers.
    virtual void navigatePost(const QUrl &url, const QByteArray &body,
                              const HttpHeaders &headers) = 0;
    virtual void stop() = 0;
    // True while a load of the page or of any of its frames is under way.
    virtual bool busy() const = 0;
    // The address of the top document, encoded as the events give it; empty before the first
    // commit. A frame's navigation leaves it as it is.
    virtual QString url() const = 0;
    // Whether later loads fetch pictures.
    virtual void setPicturesEnabled(bool enabled) = 0;
    virtual bool picturesEnabled() const = 0;

    // The HTML of the document's root element, and of its body.
    virtual void rootHtml(const FrameRef &frame, DomCallback<QString> done) = 0;
    virtual void bodyHtml(const FrameRef &frame, DomCallback<QString> done) = 0;
    // Reads of the root element's HTML that leave most of it in the page, where a page of
    // megabytes costs the program nothing: whether it holds any of `texts`; and its part before
    // the `count`-th `marker` (all of it when it holds fewer, or when `count` < 1).
    virtual void rootHtmlContains(const FrameRef &frame, const QStringList &texts,
                                  DomCallback<bool> done) = 0;
    virtual void rootHtmlUpTo(const FrameRef &frame, const QString &marker, int count,
                              DomCallback<HtmlPrefix> done) = 0;
    // The value of a field of a form, both found by name.
    virtual void readField(const FrameRef &frame, const QString &form, const QString &field,
                           DomCallback<QString> done) = 0;
    virtual void writeField(const FrameRef &frame, const QString &form, const QString &field,
                            const QString &value, StatusCallback done) = 0;
    // The frame document's address; assigning one (relative to the document) navigates the frame.
    virtual void location(const FrameRef &frame, DomCallback<QString> done) = 0;
    virtual void setLocation(const FrameRef &frame, const QString &url, StatusCallback done) = 0;
    // Loads the frame's document again; one that a form or navigatePost brought is asked for
    // by its address, a plain request, so that its form never goes a second time unknowingly.
    virtual void reload(const FrameRef &frame, StatusCallback done) = 0;
    // The text the user has selected in the document.
    virtual void selectionText(const FrameRef &frame, DomCallback<QString> done) = 0;
    // Every element of every form of the document, in document order.
    virtual void formElements(const FrameRef &frame, DomCallback<QList<FormElement>> done) = 0;
    // Acts as a user's click on element `index` of form `form` (indices as formElements gives).
    virtual void clickElement(const FrameRef &frame, int form, int index, StatusCallback done) = 0;
    // Clicks, in order and within one run of the page's script, each of `expected` (elements as
    // formElements gave them) whose form and index still hold a radio button of that name and
    // value. An element that changed since it was read is left alone and nothing is clicked in
    // its place, so a page that reshaped its form cannot turn the click into another one, a
    // submit least of all. Answers how many were clicked.
    virtual void clickRadioButtons(const FrameRef &frame, const QList<FormElement> &expected,
                                   DomCallback<int> done) = 0;
    // Page script variables: one read as text, one copied to another.
    virtual void readVariable(const FrameRef &frame, const QString &name,
                              DomCallback<QString> done) = 0;
    virtual void copyVariable(const FrameRef &frame, const QString &from, const QString &to,
                              StatusCallback done) = 0;
    // Calls a page script function with one text argument.
    virtual void callFunction(const FrameRef &frame, const QString &name, const QString &argument,
                              StatusCallback done) = 0;

    // A form field as it was when a document was committed: from now on, whenever a document
    // whose URL contains `urlFragment` is committed, field `field` of form `form` in `frame`
    // is read at that moment, before the new document's own scripts run, and fieldAtCommit
    // carries the value. A later call for the same fragment replaces this one. A DOM call made
    // on navigateComplete comes too late for that: the new document's scripts may have run.
    virtual void watchFieldAtCommit(const QString &urlFragment, const FrameRef &frame,
                                    const QString &form, const QString &field) = 0;
    // From now on, the lines added to the document of `frame` after it was parsed come through
    // linesAdded: the text of each, as shown, in order, each once. A line ends at a line break
    // or a block of the page. Lines the document held when it was parsed are not reported.
    virtual void watchAddedLines(const FrameRef &frame) = 0;

Q_SIGNALS:
    // Before any navigation of the page or of one of its frames; setting *cancel stops it.
    void beforeNavigate(const QString &url, bool *cancel);
    // A document of the page or of a frame was committed.
    void navigateComplete(const QString &url);
    // For a commit whose URL contains the fragment of a watch (watchFieldAtCommit): the watched
    // field's value at that moment, or the error that kept it from being read. Comes just
    // before that commit's navigateComplete.
    void fieldAtCommit(const QString &url, const QString &urlFragment,
                       const DomResult<QString> &field);
    // A document of a frame, or the top page (after its frames), has loaded.
    void documentComplete(const QString &url);
    // Lines added to the document of a frame watched with watchAddedLines.
    void linesAdded(const FrameRef &frame, const QStringList &lines);
    void newWindowRequested(NewWindowRequest *request);
    void titleChanged(const QString &title);
    // The text the control would show in a status bar: the address of a hovered link.
    void statusTextChanged(const QString &text);
    // 0..max while loading; -1 when done.
    void progressChanged(int progress, int max);
};
