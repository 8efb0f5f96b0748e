// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/FakeBrowser.h"

#include "base/Windows1251.h"
#include "browser/DomError.h"
#include "support/FakeUrl.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

FakeRequest get(const QString &url)
{
    return FakeRequest{QByteArrayLiteral("GET"), url, {}, {}};
}

QString describe(const FrameRef &frame)
{
    switch (frame.kind()) {
    case FrameRef::Kind::Top:
        return u"top"_s;
    case FrameRef::Kind::Index:
        return u"frame %1"_s.arg(frame.frameIndex());
    case FrameRef::Kind::Name:
        return u"frame \"%1\""_s.arg(frame.name());
    }
    return {};
}

} // namespace

FakeBrowser::FakeBrowser(FakeWeb *web, QObject *parent)
    : Browser(parent), m_web(web), m_loader(*this, *web, m_queue)
{
    Q_ASSERT(web);
}

FakeBrowser::~FakeBrowser() = default;

// --- Control

void FakeBrowser::navigate(const QUrl &url)
{
    log(u"navigate "_s + QString::fromLatin1(url.toEncoded()));
    const QUrl base = m_loader.top() ? QUrl::fromEncoded(m_loader.top()->url().toLatin1()) : QUrl();
    m_loader.startLoad({}, get(FakeUrl::encoded(base.resolved(url))));
}

void FakeBrowser::navigatePost(const QUrl &url, const QByteArray &body, const HttpHeaders &headers)
{
    log(u"navigatePost %1 %2"_s.arg(QString::fromLatin1(url.toEncoded()),
                                    Windows1251::decode(body)));
    const QUrl base = m_loader.top() ? QUrl::fromEncoded(m_loader.top()->url().toLatin1()) : QUrl();
    m_loader.startLoad({}, FakeRequest{QByteArrayLiteral("POST"),
                                       FakeUrl::encoded(base.resolved(url)), body, headers});
}

QString FakeBrowser::url() const
{
    const FakeDocument *top = document(FrameRef::top());
    return top ? top->url() : QString();
}

void FakeBrowser::stop()
{
    log(u"stop"_s);
    m_loader.dropLoads({});
}

void FakeBrowser::setPicturesEnabled(bool enabled)
{
    log(enabled ? u"setPicturesEnabled on"_s : u"setPicturesEnabled off"_s);
    m_loader.setPicturesEnabled(enabled);
}

// --- DOM calls

template <typename T, typename Work>
void FakeBrowser::answer(const FrameRef &frame, DomCallback<T> done, Work work)
{
    // The frame is found when the answer is due, as script finds it when it runs.
    m_queue.push({0, [this, frame, done = std::move(done), work = std::move(work)] {
                      SlotPath path;
                      QString error;
                      FakeDocument *document = m_loader.resolveFrame(frame, &path, &error);
                      const DomResult<T> result =
                          document ? work(*document, path) : DomResult<T>::failure(error);
                      if (done)
                          done(result);
                  }});
}

void FakeBrowser::rootHtml(const FrameRef &frame, DomCallback<QString> done)
{
    log(u"rootHtml "_s + describe(frame));
    answer(frame, std::move(done), [](FakeDocument &document, const SlotPath &) {
        return DomResult<QString>::success(document.rootInnerHtml());
    });
}

void FakeBrowser::rootHtmlContains(const FrameRef &frame, const QStringList &texts,
                                   DomCallback<bool> done)
{
    log(u"rootHtmlContains %1 %2"_s.arg(describe(frame), texts.join(u'|')));
    answer(frame, std::move(done), [texts](FakeDocument &document, const SlotPath &) {
        const QString html = document.rootInnerHtml();
        return DomResult<bool>::success(
            std::any_of(texts.cbegin(), texts.cend(),
                        [&](const QString &text) { return html.contains(text); }));
    });
}

void FakeBrowser::rootHtmlUpTo(const FrameRef &frame, const QString &marker, int count,
                               DomCallback<HtmlPrefix> done)
{
    log(u"rootHtmlUpTo %1 %2 %3"_s.arg(describe(frame)).arg(count).arg(marker));
    answer(frame, std::move(done), [marker, count](FakeDocument &document, const SlotPath &) {
        const QString html = document.rootInnerHtml();
        qsizetype at = -1;
        for (int n = 0; n < count; ++n) {
            at = html.indexOf(marker, at + 1);
            if (at < 0)
                break;
        }
        return DomResult<HtmlPrefix>::success(at < 0 ? HtmlPrefix{html, true}
                                                     : HtmlPrefix{html.first(at), false});
    });
}

void FakeBrowser::bodyHtml(const FrameRef &frame, DomCallback<QString> done)
{
    log(u"bodyHtml "_s + describe(frame));
    answer(frame, std::move(done), [](FakeDocument &document, const SlotPath &) {
        return DomResult<QString>::success(document.bodyInnerHtml());
    });
}

void FakeBrowser::readField(const FrameRef &frame, const QString &form, const QString &field,
                            DomCallback<QString> done)
{
    log(u"readField %1 %2 %3"_s.arg(describe(frame), form, field));
    answer(frame, std::move(done), [=](FakeDocument &document, const SlotPath &) {
        if (!document.form(form))
            return DomResult<QString>::failure(DomError::formMissing(frame, form));
        const FakeElement *element = document.field(form, field);
        if (!element)
            return DomResult<QString>::failure(DomError::fieldMissing(frame, form, field));
        return DomResult<QString>::success(element->value);
    });
}

void FakeBrowser::writeField(const FrameRef &frame, const QString &form, const QString &field,
                             const QString &value, StatusCallback done)
{
    log(u"writeField %1 %2 %3 = %4"_s.arg(describe(frame), form, field, value));
    answer(frame, std::move(done), [=](FakeDocument &document, const SlotPath &) {
        if (!document.form(form))
            return DomStatus::failure(DomError::formMissing(frame, form));
        FakeElement *element = document.field(form, field);
        if (!element)
            return DomStatus::failure(DomError::fieldMissing(frame, form, field));
        element->value = value;
        return DomStatus::success();
    });
}

void FakeBrowser::location(const FrameRef &frame, DomCallback<QString> done)
{
    log(u"location "_s + describe(frame));
    answer(frame, std::move(done), [](FakeDocument &document, const SlotPath &) {
        return DomResult<QString>::success(document.url());
    });
}

void FakeBrowser::setLocation(const FrameRef &frame, const QString &url, StatusCallback done)
{
    log(u"setLocation %1 %2"_s.arg(describe(frame), url));
    answer(frame, std::move(done), [this, url](FakeDocument &document, const SlotPath &path) {
        m_loader.startLoad(path, get(FakeUrl::resolve(document.url(), url)));
        return DomStatus::success();
    });
}

void FakeBrowser::reload(const FrameRef &frame, StatusCallback done)
{
    log(u"reload "_s + describe(frame));
    answer(frame, std::move(done), [this](FakeDocument &document, const SlotPath &path) {
        m_loader.startLoad(path, get(document.url()));
        return DomStatus::success();
    });
}

void FakeBrowser::selectionText(const FrameRef &frame, DomCallback<QString> done)
{
    log(u"selectionText "_s + describe(frame));
    answer(frame, std::move(done), [](FakeDocument &document, const SlotPath &) {
        return DomResult<QString>::success(document.selection());
    });
}

void FakeBrowser::formElements(const FrameRef &frame, DomCallback<QList<FormElement>> done)
{
    log(u"formElements "_s + describe(frame));
    answer(frame, std::move(done), [](FakeDocument &document, const SlotPath &) {
        QList<FormElement> elements;
        for (int f = 0; f < document.forms().size(); ++f) {
            const QList<FakeElement> &inputs = document.forms()[f].elements;
            for (int i = 0; i < inputs.size(); ++i)
                elements.append(FormElement{f, i, inputs[i].name, inputs[i].value});
        }
        return DomResult<QList<FormElement>>::success(elements);
    });
}

void FakeBrowser::clickElement(const FrameRef &frame, int form, int index, StatusCallback done)
{
    log(u"clickElement %1 %2 %3"_s.arg(describe(frame)).arg(form).arg(index));
    answer(frame, std::move(done), [=, this](FakeDocument &document, const SlotPath &path) {
        const QList<FakeForm> &forms = document.forms();
        if (form < 0 || form >= forms.size() || index < 0 || index >= forms[form].elements.size())
            return DomStatus::failure(DomError::elementMissing(frame, form, index));
        // A copy: the handler may change the page, even replace the document.
        const FakeElement element = forms[form].elements[index];
        if (element.onClick)
            element.onClick(*this);
        else if (element.type == u"submit"_s)
            m_loader.submit(document, path, form, index);
        return DomStatus::success();
    });
}

void FakeBrowser::clickRadioButtons(const FrameRef &frame, const QList<FormElement> &expected,
                                    DomCallback<int> done)
{
    QStringList described;
    for (const FormElement &element : expected) {
        described.append(
            u"%1 %2 %3=%4"_s.arg(element.form).arg(element.index).arg(element.name, element.value));
    }
    log(u"clickRadioButtons %1 %2"_s.arg(describe(frame), described.join(u'|')));
    answer(frame, std::move(done), [=, this](FakeDocument &, const SlotPath &) {
        int clicked = 0;
        for (const FormElement &wanted : expected) {
            // Found anew for each one: a click's handler may change the page, even replace the
            // document.
            FakeDocument *document = this->document(frame);
            if (!document)
                break;
            const QList<FakeForm> &forms = document->forms();
            if (wanted.form < 0 || wanted.form >= forms.size() || wanted.index < 0 ||
                wanted.index >= forms[wanted.form].elements.size())
                continue;
            const FakeElement element = forms[wanted.form].elements[wanted.index];
            if (element.type != u"radio"_s || element.name != wanted.name ||
                element.value != wanted.value)
                continue;
            if (element.onClick)
                element.onClick(*this);
            ++clicked;
        }
        return DomResult<int>::success(clicked);
    });
}

void FakeBrowser::readVariable(const FrameRef &frame, const QString &name,
                               DomCallback<QString> done)
{
    log(u"readVariable %1 %2"_s.arg(describe(frame), name));
    answer(frame, std::move(done), [=](FakeDocument &document, const SlotPath &) {
        const auto found = document.variables().constFind(name);
        if (found == document.variables().cend())
            return DomResult<QString>::failure(DomError::variableMissing(frame, name));
        return DomResult<QString>::success(*found);
    });
}

void FakeBrowser::copyVariable(const FrameRef &frame, const QString &from, const QString &to,
                               StatusCallback done)
{
    log(u"copyVariable %1 %2 %3"_s.arg(describe(frame), from, to));
    answer(frame, std::move(done), [=](FakeDocument &document, const SlotPath &) {
        QMap<QString, QString> &variables = document.variables();
        if (!variables.contains(from))
            return DomStatus::failure(DomError::variableMissing(frame, from));
        variables.insert(to, variables.value(from));
        return DomStatus::success();
    });
}

void FakeBrowser::callFunction(const FrameRef &frame, const QString &name, const QString &argument,
                               StatusCallback done)
{
    log(u"callFunction %1 %2 = %3"_s.arg(describe(frame), name, argument));
    answer(frame, std::move(done), [=](FakeDocument &document, const SlotPath &) {
        const FakeFunction function = document.functions().value(name);
        if (!function)
            return DomStatus::failure(DomError::functionMissing(frame, name));
        function(document, argument);
        return DomStatus::success();
    });
}

void FakeBrowser::watchFieldAtCommit(const QString &urlFragment, const FrameRef &frame,
                                     const QString &form, const QString &field)
{
    m_loader.watchField(urlFragment, frame, form, field);
}

void FakeBrowser::watchAddedLines(const FrameRef &frame)
{
    if (!m_lineWatches.contains(frame))
        m_lineWatches.append(frame);
}

void FakeBrowser::addLines(const FrameRef &frame, const QStringList &lines)
{
    if (m_lineWatches.contains(frame))
        Q_EMIT linesAdded(frame, lines);
}

// --- Test side

FakeDocument *FakeBrowser::document(const FrameRef &frame) const
{
    SlotPath path;
    QString error;
    return m_loader.resolveFrame(frame, &path, &error);
}

void FakeBrowser::showPage(const QString &url, const FakePage &page)
{
    m_loader.showPage(url, page);
}

void FakeBrowser::requestNewWindow(const QString &url)
{
    const QString absolute =
        FakeUrl::resolve(m_loader.top() ? m_loader.top()->url() : QString(), url);
    m_queue.push({0, [this, absolute] {
                      NewWindowRequest request;
                      Q_EMIT newWindowRequested(&request);
                      if (request.target)
                          request.target->navigate(QUrl::fromEncoded(absolute.toLatin1()));
                  }});
}

void FakeBrowser::showStatusText(const QString &text)
{
    m_queue.push({0, [this, text] { Q_EMIT statusTextChanged(text); }});
}

void FakeBrowser::navigateFrame(const FrameRef &frame, const QString &url)
{
    SlotPath path;
    QString error;
    if (const FakeDocument *document = m_loader.resolveFrame(frame, &path, &error))
        m_loader.startLoad(path, get(FakeUrl::resolve(document->url(), url)));
    else
        qWarning("FakeBrowser::navigateFrame: %s", qPrintable(error));
}

void FakeBrowser::navigateDocument(const FakeDocument &document, const QString &url)
{
    if (const std::optional<SlotPath> path = m_loader.pathOf(document))
        m_loader.startLoad(*path, get(FakeUrl::resolve(document.url(), url)));
    else
        qWarning("FakeBrowser::navigateDocument: the document is not on this page");
}
