// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/ConfigFiles.h"

#include "autodoc/AutodocOffersFile.h"
#include "base/ErrorReport.h"
#include "base/ListText.h"
#include "base/SafeFile.h"
#include "flooders/PhraseFile.h"
#include "friends/FriendsFile.h"
#include "settings/OptionsFile.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace {

// The files in start-up order; a failure leaves the one that failed and all after it unread.
constexpr const char *kLoadOrder[] = {ConfigFiles::OptionsName, ConfigFiles::OffersFileName,
                                      ConfigFiles::IgnoreListFileName, ConfigFiles::PhrasesName,
                                      ConfigFiles::FriendsName};

} // namespace

ConfigFiles::ConfigFiles(const QString &dir, quint8 passwordKey)
    : m_dir(dir), m_passwordKey(passwordKey)
{}

QString ConfigFiles::path(const char *name) const
{
    return m_dir + QString::fromLatin1(name);
}

bool ConfigFiles::failLoad(const char *name, const QString &error)
{
    failedFrom(name);
    ErrorReport::report(error);
    return false;
}

void ConfigFiles::failedFrom(const char *name)
{
    bool after = false;
    for (const char *each : kLoadOrder) {
        after = after || qstrcmp(each, name) == 0;
        if (after)
            m_unread.insert(QString::fromLatin1(each));
    }
}

bool ConfigFiles::read(const char *name, QByteArray *bytes, bool *exists)
{
    const Result<std::optional<QByteArray>> file = SafeFile::read(path(name));
    *exists = file.ok() && file.value().has_value();
    if (!file.ok())
        return failLoad(name, file.error());
    *bytes = file.value().value_or(QByteArray());
    return true;
}

bool ConfigFiles::loadOptions(OptionsRecord *options)
{
    const OptionsFile::LoadResult loaded =
        OptionsFile::loadOptions(path(OptionsName), m_passwordKey);
    *options = loaded.record;
    switch (loaded.status) {
    case OptionsFile::LoadResult::Status::Loaded:
    case OptionsFile::LoadResult::Status::Missing:
        return true;
    case OptionsFile::LoadResult::Status::Damaged:
        m_unread.insert(QString::fromLatin1(OptionsName));
        ErrorReport::report(loaded.message);
        return true;
    case OptionsFile::LoadResult::Status::Failed:
        return failLoad(OptionsName, loaded.message);
    }
    return false;
}

bool ConfigFiles::loadTextFiles(StoredState *state)
{
    QByteArray bytes;
    bool exists = false;
    if (!read(OffersFileName, &bytes, &exists))
        return false;
    if (exists)
        AutodocOffersFile::parse(bytes, &state->autodoc);
    m_offersHeld = AutodocOffersFile::serialize(state->autodoc);
    // The ignore list is the player's own, kept whether or not the autodoc ever scanned.
    if (!read(IgnoreListFileName, &bytes, &exists))
        return false;
    if (exists)
        state->autodoc.ignoreList = ListText::parse(bytes);

    if (!read(PhrasesName, &bytes, &exists))
        return false;
    if (exists) {
        const Status parsed = PhraseFile::parse(bytes, &state->floodRows);
        if (!parsed.ok())
            return failLoad(PhrasesName, SafeFile::readError(path(PhrasesName), parsed.error()));
    }

    if (!read(FriendsName, &bytes, &exists))
        return false;
    if (exists) {
        const FriendsFile::Parsed parsed = FriendsFile::parse(bytes);
        state->friends = parsed.friends;
        if (parsed.overflow) {
            m_unread.insert(QString::fromLatin1(FriendsName));
            ErrorReport::report(
                u"В файле «%1» больше %2 знакомых; в списке только первые %2. При выходе "
                u"исходный файл будет сохранён рядом с новым."_s
                    .arg(QDir::toNativeSeparators(path(FriendsName)))
                    .arg(MaxFriends));
        }
    }
    return true;
}

bool ConfigFiles::keepAsideIfUnread(const char *name)
{
    const QString key = QString::fromLatin1(name);
    if (!m_unread.contains(key))
        return true;
    const QString target = path(name);
    if (QFileInfo::exists(target)) {
        const Result<QString> kept = SafeFile::keepAside(target);
        if (!kept.ok()) {
            ErrorReport::report(kept.error());
            return false;
        }
    }
    m_unread.remove(key);
    return true;
}

bool ConfigFiles::store(const char *name, const std::function<Status(const QString &)> &save)
{
    if (!keepAsideIfUnread(name))
        return false;
    const Status saved = save(path(name));
    if (!saved.ok()) {
        ErrorReport::report(saved.error());
        return false;
    }
    return true;
}

bool ConfigFiles::saveAll(const StoredState &state)
{
    QDir().mkpath(m_dir); // a failure shows in the first write

    return store(OptionsName,
                 [&](const QString &file) {
                     return OptionsFile::saveOptions(file, state.options, m_passwordKey);
                 }) &&
           // A scan keeps "inv.txt" up to date; a phrase edited since, or a player taken off the
           // list by hand, would be lost.
           (AutodocOffersFile::serialize(state.autodoc) == m_offersHeld ||
            saveAutodocOffers(state.autodoc)) &&
           write(IgnoreListFileName, ListText::serialize(state.autodoc.ignoreList)) &&
           write(PhrasesName, PhraseFile::serialize(state.floodRows)) &&
           write(FriendsName, FriendsFile::serialize(state.friends));
}

bool ConfigFiles::write(const char *name, const QByteArray &bytes)
{
    return store(name, [&](const QString &file) { return SafeFile::write(file, bytes); });
}

bool ConfigFiles::saveAutodocOffers(const AutodocLists &lists)
{
    const QByteArray bytes = AutodocOffersFile::serialize(lists);
    if (!write(OffersFileName, bytes))
        return false;
    m_offersHeld = bytes;
    return true;
}
