// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every reader of the configuration files over arbitrary bytes: none may read past its input,
// and what the writers make of the result must read back the same.
#include "config/FriendsFile.h"
#include "config/InvFile.h"
#include "config/ListText.h"
#include "config/PhraseFile.h"
#include "config/SequentialReader.h"
#include "config/TOptions.h"

#include "FuzzCheck.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // An exact copy, so that AddressSanitizer sees any read past the end.
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    SequentialReader reader(bytes);
    for (int i = 0; i < 64 && !reader.atEnd(); ++i) {
        if (i % 3 == 0)
            (void)reader.readNumber();
        else
            reader.readLine();
    }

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
    InvFile::parse(bytes, &lists);
    AutodocLists again;
    InvFile::parse(InvFile::serialize(lists), &again);
    check(again.invlist == lists.invlist);

    if (size >= std::size_t(TOptions::Size)) {
        TOptions record = TOptions::fromBytes(QByteArrayView(bytes).first(TOptions::Size));
        if (record.damage().isEmpty()) {
            record.ScramblePasswords(77);
            for (int i = 0; i < record.CharacterCount; ++i)
                check(record.Logins[i].text().size() <= 60);
            record.ScramblePasswords(77);
            check(record.toBytes() == bytes.first(TOptions::Size));
        }
    }
    return 0;
}
