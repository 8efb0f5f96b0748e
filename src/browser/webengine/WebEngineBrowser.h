// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "browser/Browser.h"
#include "browser/webengine/FormDocuments.h"

#include <QJsonArray>
#include <QPointer>
#include <QUrl>

#include <memory>

class DomCall;
class PageDialogs;
class QWebEngineProfile;
class QWebEngineView;
class QWidget;
class WebEngineBrowserFactory;
class WebPage;

// The Browser of QtWebEngine. Built only by WebEngineBrowserFactory, which gives every browser
// the one shared profile with the frame-event script installed.
class WebEngineBrowser : public Browser {
    Q_OBJECT

public:
    // Texts the page gives longer than this come across in parts of this many characters, so
    // that converting one answer never holds the main thread for long.
    static constexpr int TextPartLength = 1 << 18;

    ~WebEngineBrowser() override;

    void navigate(const QUrl &url) override;
    void navigatePost(const QUrl &url, const QByteArray &body, const HttpHeaders &headers) override;
    void stop() override;
    bool busy() const override;
    QString url() const override;
    void setPicturesEnabled(bool enabled) override;
    bool picturesEnabled() const override;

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

    // The top page has reported its load (documentComplete) and nothing is loading: what the
    // engine's own loadFinished does not tell, since the frame events may still be on their way.
    bool settled() const { return m_topComplete && !m_loadAsked && !busy(); }

    // The player has edited a form field of the top document or of one of its frames since the
    // top document was committed: what loading the page again would lose.
    bool fieldsEdited() const { return m_fieldsEdited; }

    // The engine's page, for tests and benchmarks that compare with the engine's own calls.
    WebPage *page() const { return m_page; }

private:
    friend class WebEngineBrowserFactory;
    friend class WebPage;

    // `pageDialogs` is the factory's, which outlives the browser: a later choice holds too.
    WebEngineBrowser(QWebEngineProfile *profile, PageDialogs *const &pageDialogs, QObject *parent);

    // A view showing this browser's page; without one the page runs hidden (but not
    // throttled, so timers of hidden game pages keep their pace).
    QWebEngineView *createView(QWidget *parent);
    // For WebPage.
    bool acceptNavigation(const QUrl &url, bool top, FormDocuments::Arrival arrival);
    void loadAsked(bool top);
    WebPage *pageForNewWindow();
    PageDialogs *pageDialogs() const { return m_pageDialogs; }

    struct Watch {
        QString fragment;
        FrameRef frame;
        QString form;
        QString field;
    };
    static DomCall watchCall(const Watch &watch);
    void sendWatches();
    DomResult<QString> watchedValue(const Watch &watch, bool top, bool watchesKnown,
                                    const QJsonArray &fields) const;
    void run(const DomCall &call, std::function<void(const DomResult<QVariant> &)> done);
    void runText(const DomCall &call, DomCallback<QString> done);
    void runStatus(const DomCall &call, StatusCallback done);
    // A read of a text that may be long: see TextPartLength.
    DomCall longTextCall(const FrameRef &frame, const QString &op);
    void runLongText(const FrameRef &frame, const QString &op, DomCallback<QString> done);
    void gatherText(const FrameRef &frame, const QVariant &answer, DomCallback<QString> done);
    void fetchTextPart(const FrameRef &frame, qint64 kept, qint64 length,
                       std::shared_ptr<QString> text, DomCallback<QString> done);
    void keepVisibleWithoutView();
    void documentCreated(const QString &url, bool top, bool watchesKnown, const QJsonArray &fields);
    void documentLoaded(const QString &url);

    PageDialogs *const &m_pageDialogs;
    WebPage *m_page;
    FormDocuments m_formDocuments;
    QUrl m_ownPostDue; // navigatePost's address, until its navigation is asked for
    QList<Watch> m_watches;
    QList<FrameRef> m_lineWatches;
    bool m_topLoading = false;
    bool m_topComplete = false; // since the last load started
    bool m_loadAsked = false;   // a navigation asked for whose load has not shown up yet
    int m_pendingDocuments = 0; // committed documents whose load event has not come yet
    bool m_closing = false;
    bool m_fieldsEdited = false;
    bool m_topDocumentSeen = false;  // the frame script has reported a top document
    qint64 m_lastKeptText = 0;       // numbers the long texts kept in the page, never twice
    QPointer<QWebEngineView> m_view; // while there is one, it decides whether the page is visible
};
