// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "browser/webengine/WebEngineBrowser.h"

#include "browser/webengine/DomCall.h"
#include "browser/webengine/FrameEventBridge.h"
#include "browser/webengine/WebPage.h"

#include "browser/DomError.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWebChannel>
#include <QWebEngineHttpRequest>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

// JSON as a script literal: the two line separators JSON allows in strings end a line of script.
QString scriptJson(const QJsonArray &value)
{
    QString json = QString::fromUtf8(QJsonDocument(value).toJson(QJsonDocument::Compact));
    return json.replace(QChar(0x2028), u"\\u2028"_s).replace(QChar(0x2029), u"\\u2029"_s);
}

// The callback for run() that gives `done` the page's value as `convert` makes it, or the error.
template <typename T, typename Convert>
std::function<void(const DomResult<QVariant> &)> answerAs(DomCallback<T> done, Convert convert)
{
    return [done = std::move(done), convert](const DomResult<QVariant> &result) {
        if (!done)
            return;
        done(result.ok() ? DomResult<T>::success(convert(result.value()))
                         : DomResult<T>::failure(result.error()));
    };
}

QString encodedText(const QUrl &url)
{
    return QString::fromLatin1(url.toEncoded());
}

} // namespace

WebEngineBrowser::WebEngineBrowser(QWebEngineProfile *profile, PageDialogs *const &pageDialogs,
                                   QObject *parent)
    : Browser(parent), m_pageDialogs(pageDialogs), m_page(new WebPage(profile, this))
{
    auto *bridge = new FrameEventBridge(this);
    auto *channel = new QWebChannel(this);
    channel->registerObject(u"frameEvents"_s, bridge);
    m_page->setWebChannel(channel, QWebEngineScript::ApplicationWorld);

    connect(bridge, &FrameEventBridge::documentCreated, this,
            [this](const QString &url, bool top, bool watchesKnown, const QJsonArray &fields) {
                if (top) {
                    m_topDocumentSeen = true;
                    m_fieldsEdited = false;
                    keepVisibleWithoutView();
                    sendWatches();
                }
                documentCreated(url, top, watchesKnown, fields);
            });
    connect(bridge, &FrameEventBridge::fieldEdited, this, [this] { m_fieldsEdited = true; });
    connect(bridge, &FrameEventBridge::linesAdded, this,
            [this](const QJsonObject &frame, const QStringList &lines) {
                for (const FrameRef &watched : std::as_const(m_lineWatches)) {
                    if (DomCall::frameArgument(watched) == frame) {
                        Q_EMIT linesAdded(watched, lines);
                        return;
                    }
                }
            });
    connect(bridge, &FrameEventBridge::documentLoaded, this, [this](const QString &url, bool top) {
        // The engine tells only a changed title; every loaded page tells its own, so that a
        // window showing the same page again still learns it.
        if (top) {
            m_topComplete = true;
            Q_EMIT titleChanged(m_page->title());
        }
        documentLoaded(url);
    });
    connect(m_page, &QWebEnginePage::loadStarted, this, [this] {
        keepVisibleWithoutView();
        m_topLoading = true;
        m_topComplete = false;
        m_loadAsked = false;
        m_pendingDocuments = 0;
    });
    connect(m_page, &QWebEnginePage::loadProgress, this,
            [this](int progress) { Q_EMIT progressChanged(progress, 100); });
    connect(m_page, &QWebEnginePage::loadFinished, this, [this] {
        m_topLoading = false;
        m_loadAsked = false; // what was asked has committed by now, or never will
        Q_EMIT progressChanged(-1, 100);
    });
    connect(m_page, &QWebEnginePage::titleChanged, this, &Browser::titleChanged);
    connect(m_page, &QWebEnginePage::linkHovered, this, &Browser::statusTextChanged);
}

WebEngineBrowser::~WebEngineBrowser()
{
    // Script calls still under way answer while the page is torn down; nobody waits for them.
    m_closing = true;
    delete m_page;
}

QWebEngineView *WebEngineBrowser::createView(QWidget *parent)
{
    auto *view = new QWebEngineView(parent);
    view->setPage(m_page);
    m_view = view;
    return view;
}

void WebEngineBrowser::navigate(const QUrl &url)
{
    loadAsked(true);
    m_page->load(url);
}

void WebEngineBrowser::navigatePost(const QUrl &url, const QByteArray &body,
                                    const HttpHeaders &headers)
{
    // Built once and loaded as it is: a copied request loses its body.
    QWebEngineHttpRequest request(url, QWebEngineHttpRequest::Post);
    for (const HttpHeader &header : headers)
        request.setHeader(header.name, header.value);
    request.setPostData(body);
    m_ownPostDue = url;
    loadAsked(true);
    m_page->load(request);
}

void WebEngineBrowser::stop()
{
    m_page->triggerAction(QWebEnginePage::Stop);
    m_topLoading = false;
    m_loadAsked = false;
    m_pendingDocuments = 0;
}

bool WebEngineBrowser::busy() const
{
    return m_topLoading || m_pendingDocuments > 0;
}

QString WebEngineBrowser::url() const
{
    return m_page->url().isEmpty() ? QString() : encodedText(m_page->url());
}

void WebEngineBrowser::setPicturesEnabled(bool enabled)
{
    m_page->settings()->setAttribute(QWebEngineSettings::AutoLoadImages, enabled);
}

bool WebEngineBrowser::picturesEnabled() const
{
    return m_page->settings()->testAttribute(QWebEngineSettings::AutoLoadImages);
}

bool WebEngineBrowser::acceptNavigation(const QUrl &url, bool top, FormDocuments::Arrival arrival)
{
    if (top && m_ownPostDue.isValid() && url == std::exchange(m_ownPostDue, QUrl()))
        arrival = FormDocuments::Arrival::ByForm;
    bool cancel = false;
    Q_EMIT beforeNavigate(encodedText(url), &cancel);
    if (!cancel)
        m_formDocuments.navigating(url, arrival);
    if (!cancel)
        loadAsked(top);
    return !cancel;
}

void WebEngineBrowser::loadAsked(bool top)
{
    // The engine tells of the load only later (loadStarted, or a frame's commit), and the last
    // load's loadFinished may still come in between.
    m_loadAsked = true;
    if (top)
        m_topComplete = false;
}

WebPage *WebEngineBrowser::pageForNewWindow()
{
    NewWindowRequest request;
    Q_EMIT newWindowRequested(&request);
    auto *target = qobject_cast<WebEngineBrowser *>(request.target);
    return target ? target->m_page : nullptr;
}

void WebEngineBrowser::keepVisibleWithoutView()
{
    // A page without a view counts as hidden, and Chromium slows the timers of hidden pages.
    // The engine forgets the setting when it builds the page's renderer anew (the first load,
    // the first load after a view went away), so it is said again at each load and commit.
    if (!m_view)
        m_page->setVisible(true);
}

void WebEngineBrowser::watchFieldAtCommit(const QString &urlFragment, const FrameRef &frame,
                                          const QString &form, const QString &field)
{
    m_watches.removeIf([&](const Watch &watch) { return watch.fragment == urlFragment; });
    m_watches.append(Watch{urlFragment, frame, form, field});
    // Before any document, the next top document takes them as it is created; a script run
    // now would only make the engine start a renderer for the empty page.
    if (m_topDocumentSeen)
        sendWatches();
}

DomCall WebEngineBrowser::watchCall(const Watch &watch)
{
    return DomCall(watch.frame, u"readField"_s)
        .arg(u"form"_s, watch.form)
        .arg(u"field"_s, watch.field);
}

void WebEngineBrowser::sendWatches()
{
    // Into the top frame's isolated world, where the frame script of every frame committed
    // later reads them. A page's script changes only reach the page's next top document, so
    // the script itself cannot carry them.
    if (m_watches.isEmpty() && m_lineWatches.isEmpty())
        return;
    QJsonArray watches;
    for (const Watch &watch : std::as_const(m_watches)) {
        watches.append(QJsonObject{{u"fragment"_s, watch.fragment},
                                   {u"call"_s, watchCall(watch).arguments()}});
    }
    QJsonArray lineWatches;
    for (const FrameRef &frame : std::as_const(m_lineWatches))
        lineWatches.append(DomCall::frameArgument(frame));
    QString script;
    if (!m_watches.isEmpty())
        script += u"window.__vatrelWatches = "_s + scriptJson(watches) + u";"_s;
    // Frames committed before the line watches arrived start theirs now.
    if (!m_lineWatches.isEmpty()) {
        script += u"window.__vatrelLineWatches = "_s + scriptJson(lineWatches) +
                  u"; if (window.__vatrelStartLineWatches) window.__vatrelStartLineWatches();"_s;
    }
    m_page->runJavaScript(script, QWebEngineScript::ApplicationWorld);
}

void WebEngineBrowser::watchAddedLines(const FrameRef &frame)
{
    if (m_lineWatches.contains(frame))
        return;
    m_lineWatches.append(frame);
    if (m_topDocumentSeen)
        sendWatches();
}

DomResult<QString> WebEngineBrowser::watchedValue(const Watch &watch, bool top, bool watchesKnown,
                                                  const QJsonArray &fields) const
{
    // A top page just committed has no frames and no forms yet.
    if (top) {
        return DomResult<QString>::failure(watch.frame.kind() == FrameRef::Kind::Top
                                               ? DomError::formMissing(watch.frame, watch.form)
                                               : DomError::frameMissing(watch.frame));
    }
    // A frame committed before the top frame held the watches, right after a top commit.
    if (!watchesKnown)
        return DomResult<QString>::failure(DomError::notLoaded(watch.frame));
    for (const QJsonValue &field : fields) {
        if (field[u"fragment"_s].toString() != watch.fragment)
            continue;
        const DomResult<QVariant> answer =
            watchCall(watch).result(field[u"answer"_s].toObject().toVariantMap());
        return answer.ok() ? DomResult<QString>::success(answer.value().toString())
                           : DomResult<QString>::failure(answer.error());
    }
    return DomResult<QString>::failure(DomError::notLoaded(watch.frame));
}

void WebEngineBrowser::documentCreated(const QString &url, bool top, bool watchesKnown,
                                       const QJsonArray &fields)
{
    ++m_pendingDocuments;
    m_loadAsked = false;
    for (const Watch &watch : std::as_const(m_watches)) {
        if (url.contains(watch.fragment))
            Q_EMIT fieldAtCommit(url, watch.fragment,
                                 watchedValue(watch, top, watchesKnown, fields));
    }
    Q_EMIT navigateComplete(url);
}

void WebEngineBrowser::documentLoaded(const QString &url)
{
    if (m_pendingDocuments > 0)
        --m_pendingDocuments;
    Q_EMIT documentComplete(url);
}

void WebEngineBrowser::run(const DomCall &call,
                           std::function<void(const DomResult<QVariant> &)> done)
{
    QPointer<WebEngineBrowser> self(this);
    if (call.needsPageScript()) {
        m_page->runJavaScript(call.script(), QWebEngineScript::MainWorld,
                              [self, call, done = std::move(done)](const QVariant &answer) {
                                  if (self && !self->m_closing)
                                      done(call.result(answer));
                              });
        return;
    }
    // The function the frame script installed; where a document has none, nothing ran and the
    // call goes again with the function itself.
    m_page->runJavaScript(call.installedScript(), QWebEngineScript::ApplicationWorld,
                          [self, call, done = std::move(done)](const QVariant &answer) mutable {
                              if (!self || self->m_closing)
                                  return;
                              if (!DomCall::isNotInstalled(answer)) {
                                  done(call.result(answer));
                                  return;
                              }
                              self->m_page->runJavaScript(
                                  call.isolatedScript(), QWebEngineScript::ApplicationWorld,
                                  [self, call, done = std::move(done)](const QVariant &a) {
                                      if (self && !self->m_closing)
                                          done(call.result(a));
                                  });
                          });
}

void WebEngineBrowser::runText(const DomCall &call, DomCallback<QString> done)
{
    run(call, answerAs(std::move(done), [](const QVariant &value) { return value.toString(); }));
}

void WebEngineBrowser::runStatus(const DomCall &call, StatusCallback done)
{
    run(call, [done = std::move(done)](const DomResult<QVariant> &result) {
        if (!done)
            return;
        done(result.ok() ? DomStatus::success() : DomStatus::failure(result.error()));
    });
}

DomCall WebEngineBrowser::longTextCall(const FrameRef &frame, const QString &op)
{
    return DomCall(frame, op).arg(u"part"_s, TextPartLength).arg(u"keepAs"_s, ++m_lastKeptText);
}

void WebEngineBrowser::gatherText(const FrameRef &frame, const QVariant &answer,
                                  DomCallback<QString> done)
{
    if (answer.typeId() != QMetaType::QVariantMap) {
        done(DomResult<QString>::success(answer.toString()));
        return;
    }
    const QVariantMap kept = answer.toMap();
    auto text = std::make_shared<QString>();
    const qint64 length = kept.value(u"length"_s).toLongLong();
    text->reserve(length);
    fetchTextPart(frame, kept.value(u"kept"_s).toLongLong(), length, text, std::move(done));
}

void WebEngineBrowser::fetchTextPart(const FrameRef &frame, qint64 kept, qint64 length,
                                     std::shared_ptr<QString> text, DomCallback<QString> done)
{
    const qint64 from = text->size();
    const DomCall call = DomCall(frame, u"textPart"_s)
                             .arg(u"kept"_s, kept)
                             .arg(u"from"_s, from)
                             .arg(u"part"_s, TextPartLength);
    // The page says where the next part starts. A part that came across longer or shorter than
    // the page counted it fails the read rather than shifting every later part.
    run(call, [this, frame, kept, length, from, text = std::move(text),
               done = std::move(done)](const DomResult<QVariant> &result) mutable {
        if (!result.ok()) {
            done(DomResult<QString>::failure(result.error()));
            return;
        }
        const QVariantMap part = result.value().toMap();
        const qint64 next = part.value(u"next"_s).toLongLong();
        text->append(part.value(u"text"_s).toString());
        if (next >= length)
            done(DomResult<QString>::success(std::move(*text)));
        else if (next <= from || text->size() != next)
            done(DomResult<QString>::failure(
                DomError::scriptError(frame, u"части длинного текста не сходятся"_s)));
        else
            fetchTextPart(frame, kept, length, std::move(text), std::move(done));
    });
}

void WebEngineBrowser::runLongText(const FrameRef &frame, const QString &op,
                                   DomCallback<QString> done)
{
    if (!done)
        return;
    run(longTextCall(frame, op),
        [this, frame, done = std::move(done)](const DomResult<QVariant> &result) mutable {
            if (result.ok())
                gatherText(frame, result.value(), std::move(done));
            else
                done(DomResult<QString>::failure(result.error()));
        });
}

void WebEngineBrowser::rootHtml(const FrameRef &frame, DomCallback<QString> done)
{
    runLongText(frame, u"rootHtml"_s, std::move(done));
}

void WebEngineBrowser::bodyHtml(const FrameRef &frame, DomCallback<QString> done)
{
    runLongText(frame, u"bodyHtml"_s, std::move(done));
}

void WebEngineBrowser::rootHtmlContains(const FrameRef &frame, const QStringList &texts,
                                        DomCallback<bool> done)
{
    run(DomCall(frame, u"rootHtmlContains"_s).arg(u"texts"_s, QJsonArray::fromStringList(texts)),
        answerAs(std::move(done), [](const QVariant &value) { return value.toBool(); }));
}

void WebEngineBrowser::rootHtmlUpTo(const FrameRef &frame, const QString &marker, int count,
                                    DomCallback<HtmlPrefix> done)
{
    if (!done)
        return;
    run(longTextCall(frame, u"rootHtmlUpTo"_s).arg(u"marker"_s, marker).arg(u"count"_s, count),
        [this, frame, done = std::move(done)](const DomResult<QVariant> &result) {
            if (!result.ok()) {
                done(DomResult<HtmlPrefix>::failure(result.error()));
                return;
            }
            const QVariantMap map = result.value().toMap();
            const bool whole = map.value(u"whole"_s).toBool();
            gatherText(frame, map.value(u"text"_s), [done, whole](const DomResult<QString> &text) {
                done(text.ok() ? DomResult<HtmlPrefix>::success(HtmlPrefix{text.value(), whole})
                               : DomResult<HtmlPrefix>::failure(text.error()));
            });
        });
}

void WebEngineBrowser::readField(const FrameRef &frame, const QString &form, const QString &field,
                                 DomCallback<QString> done)
{
    runText(DomCall(frame, u"readField"_s).arg(u"form"_s, form).arg(u"field"_s, field),
            std::move(done));
}

void WebEngineBrowser::writeField(const FrameRef &frame, const QString &form, const QString &field,
                                  const QString &value, StatusCallback done)
{
    runStatus(DomCall(frame, u"writeField"_s)
                  .arg(u"form"_s, form)
                  .arg(u"field"_s, field)
                  .arg(u"value"_s, value),
              std::move(done));
}

void WebEngineBrowser::location(const FrameRef &frame, DomCallback<QString> done)
{
    runText(DomCall(frame, u"location"_s), std::move(done));
}

void WebEngineBrowser::setLocation(const FrameRef &frame, const QString &url, StatusCallback done)
{
    runStatus(DomCall(frame, u"setLocation"_s).arg(u"url"_s, url), std::move(done));
}

void WebEngineBrowser::reload(const FrameRef &frame, StatusCallback done)
{
    // A document a form brought is loaded from its address: reloaded, its form would go again.
    runStatus(DomCall(frame, u"reload"_s)
                  .arg(u"asAddress"_s, QJsonArray::fromStringList(m_formDocuments.addresses())),
              std::move(done));
}

void WebEngineBrowser::selectionText(const FrameRef &frame, DomCallback<QString> done)
{
    runText(DomCall(frame, u"selection"_s), std::move(done));
}

void WebEngineBrowser::formElements(const FrameRef &frame, DomCallback<QList<FormElement>> done)
{
    run(DomCall(frame, u"formElements"_s), answerAs(std::move(done), [](const QVariant &value) {
            QList<FormElement> elements;
            for (const QVariant &item : value.toList()) {
                const QVariantMap map = item.toMap();
                elements.append({map.value(u"form"_s).toInt(), map.value(u"index"_s).toInt(),
                                 map.value(u"name"_s).toString(),
                                 map.value(u"value"_s).toString()});
            }
            return elements;
        }));
}

void WebEngineBrowser::clickElement(const FrameRef &frame, int form, int index, StatusCallback done)
{
    runStatus(DomCall(frame, u"click"_s).arg(u"form"_s, form).arg(u"index"_s, index),
              std::move(done));
}

void WebEngineBrowser::clickRadioButtons(const FrameRef &frame, const QList<FormElement> &expected,
                                         DomCallback<int> done)
{
    QJsonArray elements;
    for (const FormElement &element : expected) {
        elements.append(QJsonObject{{u"form"_s, element.form},
                                    {u"index"_s, element.index},
                                    {u"name"_s, element.name},
                                    {u"value"_s, element.value}});
    }
    run(DomCall(frame, u"clickRadios"_s).arg(u"elements"_s, elements),
        answerAs(std::move(done), [](const QVariant &value) { return value.toInt(); }));
}

void WebEngineBrowser::readVariable(const FrameRef &frame, const QString &name,
                                    DomCallback<QString> done)
{
    runText(DomCall(frame, u"readVariable"_s).arg(u"name"_s, name), std::move(done));
}

void WebEngineBrowser::copyVariable(const FrameRef &frame, const QString &from, const QString &to,
                                    StatusCallback done)
{
    runStatus(DomCall(frame, u"copyVariable"_s).arg(u"from"_s, from).arg(u"to"_s, to),
              std::move(done));
}

void WebEngineBrowser::callFunction(const FrameRef &frame, const QString &name,
                                    const QString &argument, StatusCallback done)
{
    runStatus(DomCall(frame, u"call"_s).arg(u"name"_s, name).arg(u"argument"_s, argument),
              std::move(done));
}
