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

QString PlainText::toolTip(const QString &text)
{
    if (text.isEmpty())
        return text; // no tooltip at all
    // Escaped, then marked as rich text so that the escapes are read; "pre" keeps the spaces
    // and the line as they are.
    return u"<p style=\"white-space:pre\">"_s + text.toHtmlEscaped() + u"</p>"_s;
}
