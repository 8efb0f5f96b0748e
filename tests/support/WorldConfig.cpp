// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/WorldConfig.h"

#include "base/SafeFile.h"
#include "gamesim/GameSim.h"
#include "login/CharacterRoster.h"
#include "settings/OptionsFile.h"
#include "settings/OptionsRecord.h"

#include <QDir>

using namespace Qt::Literals::StringLiterals;

QList<WorldConfig::Character> WorldConfig::defaultCharacters()
{
    return {{u"Ann"_s, u"ann1"_s, u"capital"_s}};
}

bool WorldConfig::write(const QString &dir, const gamesim::GameSim &sim,
                        const QByteArray &moreSites, const QList<Character> &characters)
{
    if (!QDir().mkpath(dir))
        return false;
    QByteArray sites = "[sites]\nGameDomain=" + sim.domain().toLatin1() + "\n" + moreSites;
    // The world's own sites, unless `moreSites` names them otherwise.
    const QList<std::pair<QByteArray, QString>> worldSites = {{"AltInfoSite", u"altinfo"_s},
                                                              {"AnalysisSite", u"analysis"_s},
                                                              {"SupportSite", u"support"_s}};
    for (const auto &[key, label] : worldSites) {
        if (!moreSites.contains(key + '='))
            sites += key + '=' + sim.siteUrl(label).toLatin1() + '\n';
    }
    if (!SafeFile::write(QDir(dir).filePath(u"sites.ini"_s), sites).ok())
        return false;
    OptionsRecord options = OptionsRecord::defaults();
    for (const Character &character : characters) {
        if (!CharacterRoster::add(options, character.login, character.password, character.city))
            return false;
    }
    // 77: the password key of the default site settings.
    return OptionsFile::saveOptions(QDir(dir).filePath(u"options.vtl"_s), options, 77).ok();
}

QList<QByteArray> WorldConfig::targetsOn(const gamesim::GameSim &sim, const QByteArray &host)
{
    QList<QByteArray> targets;
    for (const gamesim::RecordedRequest &request : sim.requests()) {
        if (request.host == host)
            targets.append(request.target);
    }
    return targets;
}
