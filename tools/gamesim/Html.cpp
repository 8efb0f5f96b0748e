// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Html.h"

#include "Cp1251.h"

using namespace Qt::Literals::StringLiterals;

namespace gamesim {

QString Html::escape(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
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
            if (Cp1251::holds(c))
                out += c;
            else if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                out += u"&#%1;"_s.arg(QChar::surrogateToUcs4(c, text[++i]));
            else
                out += u"&#%1;"_s.arg(uint(c.unicode()));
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
            if (Cp1251::holds(c))
                out += c;
            else
                out += u"\\u%1"_s.arg(uint(c.unicode()), 4, 16, QChar(u'0'));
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
