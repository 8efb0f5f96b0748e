// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/PlainText.h"

using namespace Qt::Literals::StringLiterals;

QString PlainText::caption(QString text)
{
    text.replace(u'&', u"&&"_s);
    text.replace(u'\t', u' ');
    return text;
}

namespace {

// Escaped, then marked as rich text so that the escapes are read; "pre" keeps the spaces and
// the line as they are, "pre-wrap" keeps the spaces and still wraps at them.
QString escapedToolTip(const QString &text, const QString &whiteSpace)
{
    if (text.isEmpty())
        return text; // no tooltip at all
    return u"<p style=\"white-space:"_s + whiteSpace + u"\">"_s + text.toHtmlEscaped() + u"</p>"_s;
}

} // namespace

QString PlainText::toolTip(const QString &text)
{
    return escapedToolTip(text, u"pre"_s);
}

QString PlainText::wrappingToolTip(const QString &text)
{
    return escapedToolTip(text, u"pre-wrap"_s);
}
