// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sets/SetsPage.h"

#include <algorithm>
#include <optional>

namespace {

constexpr qsizetype kCodeLength = 10;

// The character a reference stands for: the named ones an HTML serializer writes into text,
// and numeric ones. None for anything else, which then stays as written.
std::optional<char32_t> referenceValue(QStringView name)
{
    if (name == u"amp")
        return U'&';
    if (name == u"lt")
        return U'<';
    if (name == u"gt")
        return U'>';
    if (name == u"quot")
        return U'"';
    if (name == u"nbsp")
        return U'\u00A0';
    if (name.startsWith(u'#') && name.size() > 1) {
        bool ok = false;
        const bool hex = name[1] == u'x' || name[1] == u'X';
        const uint value = name.sliced(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
        if (ok && value > 0 && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF))
            return char32_t(value);
    }
    return std::nullopt;
}

QString decodeReferences(QStringView text)
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype semicolon = text[i] == u'&' ? text.indexOf(u';', i + 1) : -1;
        // References are short; a far semicolon belongs to something else.
        if (semicolon > i + 1 && semicolon - i <= 10) {
            if (const auto value = referenceValue(text.sliced(i + 1, semicolon - i - 1))) {
                const char32_t character = *value;
                out.append(QString::fromUcs4(&character, 1));
                i = semicolon + 1;
                continue;
            }
        }
        out.append(text[i]);
        ++i;
    }
    return out;
}

} // namespace

QList<SetEntry> SetsPage::read(QStringView html)
{
    QList<SetEntry> sets;
    qsizetype from = 0; // the text left after the previous set's put-on text began
    for (qsizetype at = html.indexOf(PutOnText); at >= 0 && sets.size() < MaxSets;
         at = html.indexOf(PutOnText, from)) {
        SetEntry entry;
        const qsizetype nameStart = at + PutOnText.size();
        const qsizetype quote = html.indexOf(u'"', nameStart);
        entry.name =
            decodeReferences(html.sliced(nameStart, (quote < 0 ? html.size() : quote) - nameStart));
        const qsizetype amp = html.sliced(from, at - from).lastIndexOf(u'&');
        if (amp >= 0) {
            const qsizetype end = from + amp;
            const qsizetype start = std::max(from, end - kCodeLength);
            entry.code = html.sliced(start, end - start).toString();
        }
        sets.append(entry);
        from = at + 2;
    }
    return sets;
}
