// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/StoredState.h"
#include "autodoc/AutodocOffersFile.h"
#include "base/Result.h"

#include <QSet>
#include <QString>

#include <functional>

// Loads and saves the files of the configuration directory in their fixed order. Every problem
// reaches ErrorReport; a file that fails ends its sequence there.
//
// A file whose contents did not all reach memory (damaged, longer than its list, or left unread
// after an earlier failure) is copied aside to "<name>.bak" before it is first overwritten, so
// that what the run could not read is never lost.
class ConfigFiles {
public:
    static constexpr auto OptionsName = "options.vtl";
    static constexpr auto OffersFileName = "inv.txt";
    static constexpr auto IgnoreListFileName = "inv2.txt";
    static constexpr auto PhrasesName = "fraz.vtl";
    static constexpr auto FriendsName = "friends.vtl";

    ConfigFiles(const QString &dir, quint8 passwordKey);

    // Start-up: the settings record. False when its file could not be read: the sequence ends.
    bool loadOptions(OptionsRecord *options);

    // Start-up: "inv.txt", "inv2.txt", "fraz.vtl", "friends.vtl". False when one could not be
    // read: the files after it stay unread.
    bool loadTextFiles(StoredState *state);

    // Shutdown: the configuration directory, then "options.vtl", "inv.txt" when the offer
    // phrase is not the one it holds, "inv2.txt", "fraz.vtl" and "friends.vtl"; a write that
    // fails ends the sequence. False when one failed.
    bool saveAll(const StoredState &state);

    // "inv.txt", written by the autodoc after each scan. False, reported, when it failed.
    bool saveAutodocOffers(const AutodocLists &lists);

private:
    QString path(const char *name) const;
    bool read(const char *name, QByteArray *bytes, bool *exists);
    // Reports a file that could not be read; it and the files after it count as unread.
    bool failLoad(const char *name, const QString &error);
    void failedFrom(const char *name);
    // Keeps a copy of an unread file aside, then has `save` write the file at the path it is given;
    // reports a failure.
    bool store(const char *name, const std::function<Status(const QString &)> &save);
    bool write(const char *name, const QByteArray &bytes);
    bool keepAsideIfUnread(const char *name);

    QString m_dir;
    quint8 m_passwordKey;
    QSet<QString> m_unread; // names whose file on disk holds what memory does not
    // What "inv.txt" holds, as last read or written (in the form a write gives it); the
    // designed phrase and no players while it was never read.
    QByteArray m_offersHeld = AutodocOffersFile::serialize(AutodocLists());
};
