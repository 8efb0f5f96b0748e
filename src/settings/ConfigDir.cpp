// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/ConfigDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

namespace {

QString withSeparator(const QString &dir)
{
    const QString clean = QDir::cleanPath(QDir(dir).absolutePath());
    return clean.endsWith(u'/') ? clean : clean + u'/';
}

} // namespace

ConfigDir::ConfigDir(const QString &path, Source source, const QString &reason)
    : m_path(path), m_source(source), m_reason(reason)
{}

ConfigDir::Probe ConfigDir::fileSystem()
{
    return {[](const QString &path) { return QFileInfo::exists(path); },
            [](const QString &path) { return QFileInfo(path).isWritable(); }};
}

bool ConfigDir::isSystemProgramDir(const QString &dir)
{
    static const QStringList system = {
        u"/bin/"_s,       u"/sbin/"_s,          u"/usr/bin/"_s,        u"/usr/sbin/"_s,
        u"/usr/games/"_s, u"/usr/local/bin/"_s, u"/usr/local/games/"_s};
    return system.contains(withSeparator(QDir::cleanPath(dir)));
}

ConfigDir ConfigDir::choose(const QString &option, const QString &programDir,
                            const QString &userDir, const Probe &probe)
{
    if (!option.isEmpty())
        return ConfigDir(withSeparator(option), Source::CommandLine,
                         u"задана параметром --config"_s);

    const QString program = withSeparator(programDir);
    const QString beside = program + u"config/"_s;
    // An installed copy: the system's program folders are never the place for one user's
    // settings, even for root, who could write there.
    if (isSystemProgramDir(program))
        return ConfigDir(withSeparator(userDir), Source::UserDirectory,
                         u"программа установлена в систему (%1), поэтому папка пользователя"_s.arg(
                             QDir::toNativeSeparators(program)));
    if (probe.exists(beside)) {
        if (probe.writable(beside))
            return ConfigDir(beside, Source::BesideProgram,
                             u"папка config рядом с программой есть, и в неё можно писать"_s);
    } else if (probe.writable(program)) {
        return ConfigDir(beside, Source::BesideProgram,
                         u"папку config можно создать рядом с программой"_s);
    }
    return ConfigDir(withSeparator(userDir), Source::UserDirectory,
                     u"рядом с программой писать нельзя (%1), поэтому папка пользователя"_s.arg(
                         QDir::toNativeSeparators(beside)));
}

ConfigDir ConfigDir::choose(const QString &option)
{
    return choose(option, QCoreApplication::applicationDirPath(), userDirectory(), fileSystem());
}

QString ConfigDir::userDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           u"/org.vatrel.Vatrel/"_s;
}

Status ConfigDir::prepare() const
{
    const QString shown = QDir::toNativeSeparators(m_path);
    if (!QDir().mkpath(m_path))
        return Status::failure(u"Не удалось создать папку настроек: %1"_s.arg(shown));
    if (!QFileInfo(m_path).isWritable())
        return Status::failure(u"В папку настроек нельзя записывать: %1"_s.arg(shown));
    return Status::success();
}
