// SPDX-FileCopyrightText: 2026 The Vatrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gamesite/SiteSettings.h"

#include <QSettings>

using namespace Qt::Literals::StringLiterals;

namespace {

struct SiteKey {
    const char16_t *name;
    const char16_t *defaultValue; // as the file would hold it
};

// Every key of [sites] with its default. FrontPage's empty default stands for the address
// derived from the domain in effect.
constexpr SiteKey kGameDomain{u"GameDomain", u"localhost:18080"};
constexpr SiteKey kCities{
    u"Cities", u"capital,sandcity,mooncity,frostcity,rivercity,stonecity,windcity,ashcity"};
constexpr SiteKey kFrontPage{u"FrontPage", u""};
constexpr SiteKey kAltInfoSite{u"AltInfoSite", u"http://altinfo.localhost:18080"};
constexpr SiteKey kAnalysisSite{u"AnalysisSite", u"http://analysis.localhost:18080"};
constexpr SiteKey kSupportSite{u"SupportSite", u"http://support.localhost:18080"};
constexpr SiteKey kPasswordKey{u"PasswordKey", u"77"};

// The character record keeps at most this many characters of a city label.
constexpr qsizetype kMaxCityLength = 30;

// The key's value as QSettings reads it (an unquoted comma splits it into a list), or its
// default when there is no file or the file lacks the key.
QStringList valueOf(const QSettings *ini, const SiteKey &key)
{
    const QString name = QString::fromUtf16(key.name);
    if (ini != nullptr && ini->contains(name))
        return ini->value(name).toStringList();
    return QString::fromUtf16(key.defaultValue).split(u',');
}

// A single text: pieces split at commas are joined back.
QString textOf(const QSettings *ini, const SiteKey &key)
{
    return valueOf(ini, key).join(u',').trimmed();
}

QString withoutTrailingSlashes(QString text)
{
    while (text.endsWith(u'/'))
        text.chop(1);
    return text;
}

QString readDomain(const QSettings *ini)
{
    const QString domain = withoutTrailingSlashes(textOf(ini, kGameDomain));
    return domain.isEmpty() ? QString::fromUtf16(kGameDomain.defaultValue) : domain;
}

QString readSite(const QSettings *ini, const SiteKey &key)
{
    const QString site = withoutTrailingSlashes(textOf(ini, key));
    if (site.isEmpty() || site.contains(u"://"))
        return site;
    return u"http://"_s + site;
}

bool isCityLabel(QStringView label)
{
    if (label.isEmpty() || label.size() > kMaxCityLength)
        return false;
    for (const QChar c : label) {
        const char16_t u = c.unicode();
        const bool ok = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') ||
                        (u >= u'0' && u <= u'9') || u == u'-';
        if (!ok)
            return false;
    }
    return true;
}

void addCities(QStringList &cities, const QStringList &candidates)
{
    for (const QString &candidate : candidates) {
        const QString label = candidate.trimmed();
        if (cities.size() < SiteSettings::CityCount && isCityLabel(label) &&
            !cities.contains(label, Qt::CaseInsensitive))
            cities.append(label);
    }
}

QStringList readCities(const QSettings *ini)
{
    QStringList cities;
    addCities(cities, valueOf(ini, kCities));
    addCities(cities, valueOf(nullptr, kCities));
    return cities;
}

quint8 readPasswordKey(const QSettings *ini)
{
    bool ok = false;
    const int value = textOf(ini, kPasswordKey).toInt(&ok);
    if (ok && value >= 0 && value <= 255)
        return quint8(value);
    return quint8(QString::fromUtf16(kPasswordKey.defaultValue).toInt());
}

} // namespace

SiteSettings::SiteSettings() : SiteSettings(nullptr) {}

SiteSettings::SiteSettings(const QSettings *ini)
    : m_gameDomain(readDomain(ini)), m_cities(readCities(ini)),
      m_frontPage(textOf(ini, kFrontPage)), m_altInfoSite(readSite(ini, kAltInfoSite)),
      m_analysisSite(readSite(ini, kAnalysisSite)), m_supportSite(readSite(ini, kSupportSite)),
      m_passwordKey(readPasswordKey(ini))
{
    if (m_frontPage.isEmpty())
        m_frontPage = u"http://www."_s + m_gameDomain + u"/"_s;
}

SiteSettings SiteSettings::load(const QString &configDir)
{
    QSettings ini(configDir + u"sites.ini"_s, QSettings::IniFormat);
    ini.beginGroup(u"sites"_s);
    return SiteSettings(&ini);
}
