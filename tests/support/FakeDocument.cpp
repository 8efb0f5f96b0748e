// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/FakeDocument.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Escapes as the HTML serializer does inside an attribute value.
QString escapeAttribute(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (QChar c : text) {
        if (c == u'&')
            escaped += u"&amp;"_s;
        else if (c == u'"')
            escaped += u"&quot;"_s;
        else if (c == QChar(0xA0))
            escaped += u"&nbsp;"_s;
        else
            escaped += c;
    }
    return escaped;
}

// Escapes as the HTML serializer does in text, the title's included.
QString escapeText(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (QChar c : text) {
        if (c == u'&')
            escaped += u"&amp;"_s;
        else if (c == u'<')
            escaped += u"&lt;"_s;
        else if (c == u'>')
            escaped += u"&gt;"_s;
        else if (c == QChar(0xA0))
            escaped += u"&nbsp;"_s;
        else
            escaped += c;
    }
    return escaped;
}

// The index of the first of `items` named `name`, else of the first whose name differs only in
// case, as a browser finds the game's forms, fields and frames; -1 if none.
template <typename Items, typename NameOf>
int indexByName(const Items &items, const QString &name, NameOf nameOf)
{
    int loose = -1;
    for (int i = 0; i < int(items.size()); ++i) {
        const QString &own = nameOf(items[i]);
        if (own == name)
            return i;
        if (loose < 0 && own.compare(name, Qt::CaseInsensitive) == 0)
            loose = i;
    }
    return loose;
}

} // namespace

FakeDocument::FakeDocument(FakeBrowser *browser, const QString &url, const FakePage &page)
    : m_browser(browser), m_url(url), m_title(page.title), m_bodyHtml(page.bodyHtml),
      m_forms(page.forms), m_variables(page.variables), m_functions(page.functions),
      m_selection(page.selection), m_images(page.images)
{
    m_frames.reserve(page.frames.size());
    for (const FakeFrameSpec &frame : page.frames)
        m_frames.push_back(Frame{frame.name, frame.src, nullptr, 0});
}

FakeDocument::~FakeDocument() = default;

QString FakeDocument::bodyInnerHtml() const
{
    QString html = m_bodyHtml;
    for (const FakeForm &form : m_forms) {
        html += u"<form name=\"%1\" action=\"%2\">"_s.arg(escapeAttribute(form.name),
                                                          escapeAttribute(form.action));
        for (const FakeElement &element : form.elements) {
            html += u"<input type=\"%1\" name=\"%2\" value=\"%3\">"_s.arg(
                escapeAttribute(element.type), escapeAttribute(element.name),
                escapeAttribute(element.value));
        }
        html += u"</form>"_s;
    }
    return html;
}

QString FakeDocument::rootInnerHtml() const
{
    return u"<head><title>"_s + escapeText(m_title) + u"</title></head><body>"_s + bodyInnerHtml() +
           u"</body>"_s;
}

FakeForm *FakeDocument::form(const QString &name)
{
    const int index = indexByName(m_forms, name, [](const FakeForm &form) { return form.name; });
    return index < 0 ? nullptr : &m_forms[index];
}

FakeElement *FakeDocument::field(const QString &form, const QString &name)
{
    FakeForm *found = this->form(form);
    if (!found)
        return nullptr;
    const int index =
        indexByName(found->elements, name, [](const FakeElement &element) { return element.name; });
    return index < 0 ? nullptr : &found->elements[index];
}

QString FakeDocument::frameName(int index) const
{
    return index >= 0 && index < frameCount() ? m_frames[std::size_t(index)].name : QString();
}

QString FakeDocument::frameSource(int index) const
{
    return index >= 0 && index < frameCount() ? m_frames[std::size_t(index)].src : QString();
}

int FakeDocument::frameIndex(const QString &name) const
{
    return indexByName(m_frames, name, [](const Frame &frame) { return frame.name; });
}

FakeDocument *FakeDocument::frame(int index) const
{
    return index >= 0 && index < frameCount() ? m_frames[std::size_t(index)].document.get()
                                              : nullptr;
}

FakeDocument *FakeDocument::frame(const QString &name) const
{
    return frame(frameIndex(name));
}
