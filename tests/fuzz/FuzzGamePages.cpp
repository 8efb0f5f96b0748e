// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game page readers over arbitrary text, read both as UTF-8 and as windows-1251: the magic
// scan and the sets reader must read as plain copy-and-delete readings do, character by
// character with 1-based positions, and never past their input; the sets file must keep its
// 41 lines whatever the names hold, read back what it wrote, and read any bytes as 20 entries
// that it writes and reads back unchanged.
#include "base/Windows1251.h"
#include "quickmagic/MagicTable.h"
#include "sets/SetsFile.h"
#include "sets/SetsPage.h"

#include "FuzzCheck.h"

#include <cstdint>

using namespace Qt::Literals::StringLiterals;

namespace {

// 1-based position of `needle` in `t`, 0 when absent.
qsizetype pos(QStringView needle, const QString &t)
{
    return t.indexOf(needle) + 1;
}

QString unquoted(QString field)
{
    const qsizetype open = field.indexOf(u'\'');
    if (open >= 0)
        field.remove(0, open + 1);
    const qsizetype close = field.indexOf(u'\'');
    if (close >= 0)
        field.truncate(close);
    return field;
}

// One pass of the scan the slow way; false when the table filled up.
bool slowPass(const QString &html, QStringView call, int arguments, QList<MagicRow> &rows)
{
    QString h = html;
    for (qsizetype p = pos(call, h); p > 0; p = pos(call, h)) {
        if (rows.size() == MagicTable::MaxRows)
            return false;
        QString fields[5];
        int j = 1;
        for (qsizetype i = p + call.size(); i <= h.size() && j <= arguments; ++i) {
            if (h[i - 1] == u',')
                ++j;
            else
                fields[j - 1] += h[i - 1];
        }
        rows.append({fields[0], fields[1], fields[2], fields[arguments - 1]});
        h.remove(0, p + 4);
    }
    return true;
}

QList<MagicRow> slowMagic(const QString &html)
{
    QList<MagicRow> rows;
    if (slowPass(html, u"magicklogin(", 4, rows))
        slowPass(html, u"UseMagick(", 5, rows);
    for (MagicRow &row : rows)
        row = {unquoted(row.caption), unquoted(row.page), unquoted(row.UseValue),
               unquoted(row.NValue)};
    return rows;
}

// The sets the slow way: only the names and codes that need no reference decoding are
// compared, so the names are checked where the text holds no "&".
QList<SetEntry> slowKits(const QString &html)
{
    QList<SetEntry> sets;
    QString t = html;
    for (qsizetype p = pos(SetsPage::PutOnText, t); p > 0 && sets.size() < SetsPage::MaxSets;
         p = pos(SetsPage::PutOnText, t)) {
        SetEntry entry;
        for (qsizetype i = p + 8; i <= t.size() && t[i - 1] != u'"'; ++i)
            entry.name += t[i - 1];
        qsizetype a = 0;
        for (qsizetype i = p; i >= 1 && a == 0; --i) {
            if (t[i - 1] == u'&')
                a = i;
        }
        if (a > 0) {
            for (qsizetype i = std::max<qsizetype>(1, a - 10); i <= a - 1; ++i)
                entry.code += t[i - 1];
        }
        sets.append(entry);
        t.remove(0, p + 1);
    }
    return sets;
}

void checkAll(QStringView text)
{
    const QString html = text.toString();
    check(MagicTable::scan(text).rows() == slowMagic(html));

    const QList<SetEntry> sets = SetsPage::read(text);
    const QList<SetEntry> slow = slowKits(html);
    check(sets.size() == slow.size());
    for (qsizetype i = 0; i < sets.size(); ++i) {
        check(sets[i].code == slow[i].code);
        if (!slow[i].name.contains(u'&'))
            check(sets[i].name == slow[i].name);
    }

    // Whatever the names hold, the file has 41 lines and reads back as written, a line break
    // read as the blank it was written as.
    const QByteArray file = SetsFile::serialize(html, sets);
    check(file.count("\r\n") == 41);
    const SetsFile::Content content = SetsFile::parse(file);
    const auto written = [](QString text) {
        text = Windows1251::decode(Windows1251::encode(text));
        text.replace(u'\r', u' ');
        text.replace(u'\n', u' ');
        return text;
    };
    check(content.owner == written(html));
    for (qsizetype i = 0; i < sets.size(); ++i)
        check(content.entries[i] == (SetEntry{written(sets[i].name), written(sets[i].code)}));
}

// The file as found on disk, whatever it holds.
void checkKitFile(QByteArrayView bytes)
{
    const SetsFile::Content content = SetsFile::parse(bytes);
    check(content.entries.size() == SetsFile::Entries);
    check(!content.owner.contains(u'\r') && !content.owner.contains(u'\n'));
    for (const SetEntry &entry : content.entries) {
        check(!entry.name.contains(u'\r') && !entry.name.contains(u'\n'));
        check(!entry.code.contains(u'\r') && !entry.code.contains(u'\n'));
    }
    const SetsFile::Content again =
        SetsFile::parse(SetsFile::serialize(content.owner, content.entries));
    check(again.owner == content.owner && again.entries == content.entries);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Exact copies, so that AddressSanitizer sees any read past the end.
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString utf8 = QString::fromUtf8(bytes);
    checkAll(QStringView(utf8.constData(), utf8.size()));
    const QString cp1251 = Windows1251::decode(bytes);
    checkAll(QStringView(cp1251.constData(), cp1251.size()));
    checkKitFile(bytes);
    return 0;
}
