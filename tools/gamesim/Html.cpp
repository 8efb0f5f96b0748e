// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Html.h"

using namespace Qt::Literals::StringLiterals;

namespace gamesim {

QString Html::escape(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            out += u"&amp;"_s;
            break;
        case u'<':
            out += u"&lt;"_s;
            break;
        case u'>':
            out += u"&gt;"_s;
            break;
        case u'"':
            out += u"&quot;"_s;
            break;
        case u'\'':
            out += u"&#39;"_s;
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString Html::scriptString(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\':
            out += u"\\\\"_s;
            break;
        case u'\'':
            out += u"\\'"_s;
            break;
        case u'\n':
            out += u"\\n"_s;
            break;
        case u'\r':
            out += u"\\r"_s;
            break;
        case u'<': // keeps "</script>" out of the script
            out += u"\\x3C"_s;
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString Html::page(QStringView title, QStringView body, QStringView head)
{
    return u"<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
           u"charset=windows-1251\">\n<title>"_s +
           escape(title) + u"</title>\n"_s + head.toString() + u"</head>\n<body>\n"_s +
           body.toString() + u"\n</body></html>\n"_s;
}

} // namespace gamesim
