// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "base/SafeFile.h"
#include "gamesite/SiteSettings.h"
#include "login/CharacterRoster.h"
#include "settings/AutodocSettings.h"
#include "settings/BlowGeneratorSettings.h"
#include "settings/OptionsFile.h"
#include "settings/OptionsRecord.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "vatrel-demo-config: %s\n", qUtf8Printable(message));
    return 1;
}

} // namespace

// vatrel-demo-config DIR PORT: makes DIR the configuration of a demo run against the local
// game world on PORT. What is already there stays, so the demo keeps what a person changed.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3)
        return fail(u"usage: vatrel-demo-config DIR PORT"_s);
    const QString dir = QDir(args[1]).absolutePath() + u"/"_s;
    bool ok = false;
    const uint port = args[2].toUInt(&ok);
    if (!ok || port == 0 || port > 65535)
        return fail(u"PORT is a number from 1 to 65535, not \"%1\""_s.arg(args[2]));
    if (!QDir().mkpath(dir))
        return fail(u"cannot create %1"_s.arg(dir));

    if (!QFileInfo::exists(dir + u"sites.ini"_s)) {
        const QByteArray sites = "[sites]\nGameDomain=localhost:" + QByteArray::number(port) + "\n";
        const Status written = SafeFile::write(dir + u"sites.ini"_s, sites);
        if (!written.ok())
            return fail(written.error());
    }
    if (!QFileInfo::exists(dir + u"options.vtl"_s)) {
        // A player of the local game world's default cast.
        OptionsRecord options = OptionsRecord::defaults();
        CharacterRoster::add(options, u"Ann"_s, u"ann1"_s, u"capital"_s);
        // The autodoc looks for every alignment it knows, at the demo world's levels: switching
        // it on is all a visitor has to do to watch it offer healing.
        AutodocSettings(options).setFilter({.grey = true,
                                            .dark = true,
                                            .neutral = true,
                                            .light = true,
                                            .minLevel = 0,
                                            .maxLevel = 20});
        // The blow generator's button floats over the main game frame rather than the toolbar.
        BlowGeneratorSettings(options).setPlace({560, 120});
        const Status saved = OptionsFile::saveOptions(dir + u"options.vtl"_s, options,
                                                      SiteSettings::load(dir).passwordKey());
        if (!saved.ok())
            return fail(saved.error());
    }
    return 0;
}
