// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every reader of the configuration files but the "key=value" ones (FuzzIniFiles has those)
// over arbitrary bytes: none may read past its input, what the writers make of the result must
// read back the same, the line reader must read as a plain split of the same bytes does, and the
// settings file must load exactly when its record can be used, and save back the bytes it was
// read from.
#include "autodoc/AutodocOffersFile.h"
#include "base/ListText.h"
#include "base/SequentialReader.h"
#include "flooders/PhraseFile.h"
#include "friends/FriendsFile.h"
#include "settings/OptionsFile.h"
#include "settings/OptionsRecord.h"

#include "FuzzCheck.h"
#include "SlowInteger.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

using namespace Qt::Literals::StringLiterals;

namespace {

// The reader the slow way, on a copy cut at the first 0x1A.
class SlowReader {
public:
    explicit SlowReader(const QByteArray &bytes)
        : m_bytes(bytes.left(bytes.indexOf('\x1a') < 0 ? bytes.size() : bytes.indexOf('\x1a')))
    {}

    bool atEnd() const { return m_pos >= m_bytes.size(); }

    QByteArray line()
    {
        const qsizetype cr = m_bytes.indexOf('\r', m_pos);
        const QByteArray text = m_bytes.mid(m_pos, cr < 0 ? -1 : cr - m_pos);
        m_pos = cr < 0 ? m_bytes.size() : cr + 1;
        if (cr >= 0 && m_bytes.mid(m_pos, 1) == "\n")
            ++m_pos;
        return text;
    }

    std::optional<int> number()
    {
        while (!atEnd() && uchar(m_bytes[m_pos]) <= ' ')
            ++m_pos;
        QByteArray token;
        while (!atEnd() && token.size() < 32 && uchar(m_bytes[m_pos]) > ' ')
            token += m_bytes[m_pos++];
        if (token.isEmpty())
            return 0;
        const std::optional<int> value = slowInteger(token);
        if (value)
            line();
        return value;
    }

private:
    QByteArray m_bytes;
    qsizetype m_pos = 0;
};

void checkSequentialReader(const QByteArray &bytes)
{
    SequentialReader reader(bytes);
    SlowReader slow(bytes);
    for (int i = 0; i < 64 && !reader.atEnd(); ++i) {
        if (i % 3 == 0) {
            const Result<int> number = reader.readNumber();
            const std::optional<int> expected = slow.number();
            check(number.ok() == expected.has_value());
            check(!number.ok() || number.value() == *expected);
        } else {
            check(reader.readLine() == Windows1251::decode(slow.line()));
        }
        check(reader.atEnd() == slow.atEnd());
    }
}

// The settings file as found on disk, whatever it holds: it loads when its first bytes make a
// usable record, which then saves back as those very bytes; any other file gives the defaults.
void checkOptionsFile(const QByteArray &bytes)
{
    static QTemporaryDir dir(QDir::tempPath() + u"/vatrel-fuzz-XXXXXX"_s);
    const QString path = dir.filePath(u"options.vtl"_s);
    {
        QFile file(path);
        check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        check(file.write(bytes) == bytes.size());
    }
    const quint8 key = bytes.isEmpty() ? 0 : quint8(bytes.back());
    const OptionsFile::LoadResult loaded = OptionsFile::loadOptions(path, key);
    const bool usable = bytes.size() >= OptionsRecord::Size &&
                        OptionsRecord::fromBytes(QByteArrayView(bytes).first(OptionsRecord::Size))
                            .damage()
                            .isEmpty();
    if (!usable) {
        check(loaded.status == OptionsFile::LoadResult::Status::Damaged);
        check(loaded.record.toBytes() == OptionsRecord::defaults().toBytes());
        return;
    }
    check(loaded.status == OptionsFile::LoadResult::Status::Loaded);
    check(OptionsFile::saveOptions(path, loaded.record, key).ok());
    QFile saved(path);
    check(saved.open(QIODevice::ReadOnly));
    check(saved.readAll() == bytes.first(OptionsRecord::Size));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // An exact copy, so that AddressSanitizer sees any read past the end.
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    checkSequentialReader(bytes);

    FloodRows rows;
    if (PhraseFile::parse(bytes, &rows).ok()) {
        FloodRows again;
        check(PhraseFile::parse(PhraseFile::serialize(rows), &again).ok());
        for (int i = 0; i < FloodRowCount; ++i)
            check(again[i].seconds == rows[i].seconds);
    }

    const FriendsFile::Parsed friends = FriendsFile::parse(bytes);
    check(friends.friends.size() <= MaxFriends);
    check(FriendsFile::parse(FriendsFile::serialize(friends.friends)).friends == friends.friends);

    const QStringList lines = ListText::parse(bytes);
    check(ListText::parse(ListText::serialize(lines)) == lines);
    AutodocLists lists;
    AutodocOffersFile::parse(bytes, &lists);
    AutodocLists again;
    AutodocOffersFile::parse(AutodocOffersFile::serialize(lists), &again);
    check(again.offered == lists.offered);

    if (size >= std::size_t(OptionsRecord::Size)) {
        OptionsRecord record =
            OptionsRecord::fromBytes(QByteArrayView(bytes).first(OptionsRecord::Size));
        if (record.damage().isEmpty()) {
            record.scramblePasswords(77);
            for (int i = 0; i < record.CharacterCount; ++i)
                check(record.Logins[i].text().size() <= 60);
            record.scramblePasswords(77);
            check(record.toBytes() == bytes.first(OptionsRecord::Size));
        }
    }
    // Through the disk only near the record's size: a shorter file differs in nothing else.
    if (size + 1 >= std::size_t(OptionsRecord::Size))
        checkOptionsFile(bytes);
    return 0;
}
